/*
 * Describes the title, registration and results pages and the footer as lists of rows; no control
 * is created here. Three helpers fill in what captions, result values and entry boxes have in
 * common, and the page functions add names and places. The wordings are shared constants, so the
 * captions of two pages, the accessible names of the entry boxes and ResultCaption cannot drift
 * apart. A page's picture has to be its first row, or it would be drawn over the controls.
 */
#include "fixed_pages.h"

#include "fixed_names.h"

namespace layout {

namespace {

constexpr auto kStart = "Приступить к выполнению";
// These strings are constructed during static initialization, so the functions below must not be
// called from another source file's static initializer, where the order is not fixed.
const QString kSurname = QStringLiteral("Фамилия");
const QString kGivenName = QStringLiteral("Имя");
const QString kSchoolClass = QStringLiteral("Класс");
// Intended: see docs/rules.md, "Fixed texts" ("Выша оценка" as written).
const QString kMark = QStringLiteral("Выша оценка");
const QString kScore = QStringLiteral("Набранное количество баллов");

// A label whose text never changes; its row gives the size of that text.
Row Caption(const char* name, QRect geometry, const QString& text, FontRole font = FontRole::Page)
{
    // The given width is a minimum: a substitute typeface that measures wider than the 72 pixels
    // of the surname caption widens the label instead of cutting the text.
    return {.kind = Kind::Label, .name = name, .geometry = geometry, .font = font, .text = text, .fit = Fit::AtLeast};
}

// A value of the results page: one blank until the results are shown.
Row Value(const char* name, QRect geometry, exam::ResultField result, FontRole font, Paint paint)
{
    // The fit stays Exact, so a zero size is measured from the text: {320, 264, 0, 27} keeps its
    // height of 27 and takes its width from the mark.
    return {.kind = Kind::Label,
            .name = name,
            .geometry = geometry,
            .font = font,
            .paint = paint,
            .text = QStringLiteral(" "),
            .role = Role::Result,
            .result = result};
}

Row Entry(const char* name, QRect geometry, exam::Entry entry, const QString& caption, int focusOrder)
{
    // The box has no text of its own to be known by, so the wording of the separate caption label
    // becomes its accessible name.
    return {.kind = Kind::Edit,
            .name = name,
            .geometry = geometry,
            .role = Role::Entry,
            .entry = entry,
            .focusOrder = focusOrder,
            .accessibleName = caption};
}

}  // namespace

// Image2 is larger than the page: a click anywhere off the title box and the
// button opens the registration. Intended: see docs/rules.md, "Pictures behind the pages".
Rows TitlePageRows()
{
    // The picture carries a role as well as being the backdrop, which is what lets it react to
    // clicks. The button alone has a focus order, so the keyboard reaches the registration through
    // it.
    return {
        {.kind = Kind::Picture,
         .name = names::kTitlePicture,
         .geometry = {0, 0, 1330, 650},
         .picture = PictureId::Title,
         .role = Role::TitlePicture,
         .backdrop = true},
        {.kind = Kind::StaticText,
         .name = names::kTitleText,
         .geometry = {344, 272, 622, 49},
         .font = FontRole::Title,
         .paint = Paint::Cream,
         .text = "ЭКЗАМЕН ПО ИНФОРМАТИКЕ",
         .fit = Fit::AtLeast},
        {.kind = Kind::Button,
         .name = names::kOpenRegistrationButton,
         .geometry = {520, 416, 242, 42},
         .text = kStart,
         .role = Role::StartRegistration,
         .focusOrder = 1},
    };
}

Rows RegistrationPageRows()
{
    // Each box shares the top of its caption (128, 166, 202), so the two must be moved together.
    // Focus runs from 1 to 4, down the boxes to the button.
    return {
        {.kind = Kind::Picture,
         .name = names::kRegistrationPicture,
         .geometry = {0, 0, 1274, 634},
         .picture = PictureId::PageBackground,
         .backdrop = true},
        Caption(names::kSurnameCaption, {160, 128, 72, 21}, kSurname),
        Caption(names::kGivenNameCaption, {160, 166, 34, 21}, kGivenName),
        Caption(names::kSchoolClassCaption, {160, 202, 48, 21}, kSchoolClass),
        Entry(names::kSurnameEntry, {256, 128, 210, 29}, exam::Entry::Edit1, kSurname, 1),
        Entry(names::kGivenNameEntry, {256, 166, 210, 29}, exam::Entry::Edit2, kGivenName, 2),
        Entry(names::kSchoolClassEntry, {256, 202, 66, 29}, exam::Entry::Edit3, kSchoolClass, 3),
        {.kind = Kind::Button,
         .name = names::kStartExamButton,
         .geometry = {352, 304, 274, 42},
         .text = kStart,
         .role = Role::StartExam,
         .focusOrder = 4},
    };
}

Rows ResultsPageRows()
{
    using exam::ResultField;
    // The values keep the order of kResultsInScreenOrder; a new one needs an entry there and a
    // case in ResultCaption. The mark's caption ends at 160 + 139 = 299 and its value starts at
    // 320, which leaves 21 pixels for a wider typeface; the score's caption ends at 798, 10 pixels
    // before its value.
    return {
        {.kind = Kind::Picture,
         .name = names::kResultsPicture,
         .geometry = {0, 0, 1274, 634},
         .picture = PictureId::Results,
         .backdrop = true},
        Caption(names::kResultsSurnameCaption, {168, 88, 72, 21}, kSurname),
        Caption(names::kResultsGivenNameCaption, {168, 120, 34, 21}, kGivenName),
        Caption(names::kResultsSchoolClassCaption, {168, 152, 48, 21}, kSchoolClass),
        Value(names::kResultsSurname, {280, 88, 0, 0}, ResultField::Surname, FontRole::Page, Paint::Page),
        Value(names::kResultsGivenName, {280, 120, 0, 0}, ResultField::GivenName, FontRole::Page, Paint::Page),
        Value(names::kResultsSchoolClass, {280, 152, 0, 0}, ResultField::SchoolClass, FontRole::Page, Paint::Page),
        Caption(names::kMarkCaption, {160, 264, 139, 27}, kMark, FontRole::Result),
        Value(names::kMark, {320, 264, 0, 27}, ResultField::Mark, FontRole::Result, Paint::Red),
        Caption(names::kScoreCaption, {488, 264, 310, 27}, kScore, FontRole::Result),
        Value(names::kScore, {808, 264, 0, 27}, ResultField::Score, FontRole::Result, Paint::Red),
    };
}

QString ResultCaption(exam::ResultField field)
{
    // There is no default, so a compiler can warn about a field without a case; a value outside
    // the enumeration falls through to the empty string.
    switch (field) {
    case exam::ResultField::Surname: return kSurname;
    case exam::ResultField::GivenName: return kGivenName;
    case exam::ResultField::SchoolClass: return kSchoolClass;
    case exam::ResultField::Mark: return kMark;
    case exam::ResultField::Score: return kScore;
    }
    return {};
}

Rows FooterRows()
{
    // A label with an accessible name of its own does not report new texts,
    // so the clock is silent from its first tick on.
    return {
        {.kind = Kind::Label,
         .name = names::kClock,
         .geometry = {992, 672, 0, 0},
         .role = Role::Clock,
         .accessibleName = QStringLiteral("Часы")},
        {.kind = Kind::Label, .name = names::kDateLine, .geometry = {1102, 672, 0, 0}, .role = Role::DateLine},
    };
}

}  // namespace layout
