#pragma once

// Component names of the window itself, its timers and the controls of the
// pages that do not come from the question bank (title, registration,
// results) and of the footer. Plain characters, no toolkit: the engine's
// tests name them too. Question pages' names are made in names.h.

namespace layout::names {

inline constexpr char kWindow[] = "Zentu";
inline constexpr char kPageControl[] = "PageControl1";
inline constexpr char kClockTimer[] = "Timer1";
inline constexpr char kTimeLimitTimer[] = "Timer2";
inline constexpr char kProgressTimer[] = "Timer4";

// Title page.
inline constexpr char kTitlePicture[] = "Image2";
inline constexpr char kTitleText[] = "StaticText1";
inline constexpr char kOpenRegistrationButton[] = "Button2";

// Registration page.
inline constexpr char kRegistrationPicture[] = "Image3";
inline constexpr char kSurnameCaption[] = "Label3";
inline constexpr char kGivenNameCaption[] = "Label4";
inline constexpr char kSchoolClassCaption[] = "Label5";
inline constexpr char kSurnameEntry[] = "Edit1";
inline constexpr char kGivenNameEntry[] = "Edit2";
inline constexpr char kSchoolClassEntry[] = "Edit3";
inline constexpr char kStartExamButton[] = "Button1";

// Results page.
inline constexpr char kResultsPicture[] = "Image1";
inline constexpr char kResultsSurnameCaption[] = "Label153";
inline constexpr char kResultsGivenNameCaption[] = "Label154";
inline constexpr char kResultsSchoolClassCaption[] = "Label155";
inline constexpr char kResultsSurname[] = "Label156";
inline constexpr char kResultsGivenName[] = "Label157";
inline constexpr char kResultsSchoolClass[] = "Label158";
inline constexpr char kMarkCaption[] = "Label159";
inline constexpr char kMark[] = "Label160";
inline constexpr char kScoreCaption[] = "Label161";
inline constexpr char kScore[] = "Label162";

// Footer.
inline constexpr char kClock[] = "Label1";
inline constexpr char kDateLine[] = "Label2";

// Seen only by assistive technology: they draw nothing.
inline constexpr char kAnnouncer[] = "Announcer";
inline constexpr char kStatusBar[] = "StatusBar1";

}  // namespace layout::names
