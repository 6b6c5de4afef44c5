#include "fixed_pages.h"

namespace layout {

namespace {

constexpr auto kStart = "Приступить к выполнению";
const QString kSurname = QStringLiteral("Фамилия");
const QString kGivenName = QStringLiteral("Имя");
const QString kSchoolClass = QStringLiteral("Класс");
const QString kMark = QStringLiteral("Выша оценка");
const QString kScore = QStringLiteral("Набранное количество баллов");

// A label whose text never changes; its row gives the size of that text.
Row Caption(const char* name, QRect geometry, const QString& text, FontRole font = FontRole::Page)
{
    return {.kind = Kind::Label, .name = name, .geometry = geometry, .font = font, .text = text, .fit = Fit::AtLeast};
}

// A value of the results page: one blank until the results are shown.
Row Value(const char* name, QRect geometry, exam::ResultField result, FontRole font, Paint paint)
{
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
    return {.kind = Kind::Edit,
            .name = name,
            .geometry = geometry,
            .role = Role::Entry,
            .entry = entry,
            .focusOrder = focusOrder,
            .accessibleName = caption};
}

}  // namespace

Rows TitlePageRows()
{
    return {
        {.kind = Kind::Picture,
         .name = "Image2",
         .geometry = {0, 0, 1330, 650},
         .picture = PictureId::Title,
         .role = Role::TitlePicture},
        {.kind = Kind::StaticText,
         .name = "StaticText1",
         .geometry = {344, 272, 622, 49},
         .font = FontRole::Title,
         .paint = Paint::Cream,
         .text = "ЭКЗАМЕН ПО ИНФОРМАТИКЕ",
         .fit = Fit::AtLeast},
        {.kind = Kind::Button,
         .name = "Button2",
         .geometry = {520, 416, 242, 42},
         .text = kStart,
         .role = Role::StartRegistration,
         .focusOrder = 1},
    };
}

Rows RegistrationPageRows()
{
    return {
        {.kind = Kind::Picture, .name = "Image3", .geometry = {0, 0, 1274, 634}, .picture = PictureId::PageBackground},
        Caption("Label3", {160, 128, 72, 21}, kSurname),
        Caption("Label4", {160, 166, 34, 21}, kGivenName),
        Caption("Label5", {160, 202, 48, 21}, kSchoolClass),
        Entry("Edit1", {256, 128, 210, 29}, exam::Entry::Edit1, kSurname, 1),
        Entry("Edit2", {256, 166, 210, 29}, exam::Entry::Edit2, kGivenName, 2),
        Entry("Edit3", {256, 202, 66, 29}, exam::Entry::Edit3, kSchoolClass, 3),
        {.kind = Kind::Button,
         .name = "Button1",
         .geometry = {352, 304, 274, 42},
         .text = kStart,
         .role = Role::StartExam,
         .focusOrder = 4},
    };
}

Rows ResultsPageRows()
{
    using exam::ResultField;
    return {
        {.kind = Kind::Picture, .name = "Image1", .geometry = {0, 0, 1274, 634}, .picture = PictureId::Results},
        Caption("Label153", {168, 88, 72, 21}, kSurname),
        Caption("Label154", {168, 120, 34, 21}, kGivenName),
        Caption("Label155", {168, 152, 48, 21}, kSchoolClass),
        Value("Label156", {280, 88, 0, 0}, ResultField::Surname, FontRole::Page, Paint::Page),
        Value("Label157", {280, 120, 0, 0}, ResultField::GivenName, FontRole::Page, Paint::Page),
        Value("Label158", {280, 152, 0, 0}, ResultField::SchoolClass, FontRole::Page, Paint::Page),
        Caption("Label159", {160, 264, 139, 27}, kMark, FontRole::Result),
        Value("Label160", {320, 264, 0, 27}, ResultField::Mark, FontRole::Result, Paint::Red),
        Caption("Label161", {488, 264, 310, 27}, kScore, FontRole::Result),
        Value("Label162", {808, 264, 0, 27}, ResultField::Score, FontRole::Result, Paint::Red),
    };
}

QString ResultCaption(exam::ResultField field)
{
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
         .name = "Label1",
         .geometry = {992, 672, 0, 0},
         .role = Role::Clock,
         .accessibleName = QStringLiteral("Часы")},
        {.kind = Kind::Label, .name = "Label2", .geometry = {1102, 672, 0, 0}, .role = Role::DateLine},
    };
}

}  // namespace layout
