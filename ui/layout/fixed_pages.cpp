#include "fixed_pages.h"

#include "exam_window.h"

namespace layout {

namespace {

constexpr auto kStart = "Приступить к выполнению";

int ResultIndex(exam::ResultField field) { return static_cast<int>(field); }

}  // namespace

Rows TitlePageRows()
{
    Row title = Label("StaticText1", {344, 272, 622, 49}, "ЭКЗАМЕН ПО ИНФОРМАТИКЕ", FontRole::Title, Paint::Cream);
    title.kind = Kind::StaticText;
    return {
        Picture("Image2", {0, 0, 1330, 650}, PictureId::Title, Role::TitlePicture),
        title,
        Button("Button2", {520, 416, 242, 42}, kStart, Role::StartRegistration),
    };
}

Rows RegistrationPageRows()
{
    return {
        Picture("Image3", {0, 0, 1274, 634}, PictureId::PageBackground),
        Label("Label3", {160, 128, 72, 21}, "Фамилия"),
        Label("Label4", {160, 166, 34, 21}, "Имя"),
        Label("Label5", {160, 202, 48, 21}, "Класс"),
        Control(Kind::Edit, "Edit1", {256, 128, 210, 29}, Role::Entry, 1),
        Control(Kind::Edit, "Edit2", {256, 166, 210, 29}, Role::Entry, 2),
        Control(Kind::Edit, "Edit3", {256, 202, 66, 29}, Role::Entry, 3),
        Button("Button1", {352, 304, 274, 42}, kStart, Role::StartExam),
    };
}

Rows ResultsPageRows()
{
    using exam::ResultField;
    return {
        Picture("Image1", {0, 0, 1274, 634}, PictureId::Results),
        Label("Label153", {168, 88, 72, 21}, "Фамилия"),
        Label("Label154", {168, 120, 34, 21}, "Имя"),
        Label("Label155", {168, 152, 48, 21}, "Класс"),
        ValueLabel("Label156", {280, 88, 0, 0}, FontRole::Page, Paint::Page, Role::Result, ResultIndex(ResultField::Surname)),
        ValueLabel("Label157", {280, 120, 0, 0}, FontRole::Page, Paint::Page, Role::Result, ResultIndex(ResultField::GivenName)),
        ValueLabel("Label158", {280, 152, 0, 0}, FontRole::Page, Paint::Page, Role::Result, ResultIndex(ResultField::SchoolClass)),
        Label("Label159", {160, 264, 139, 27}, "Выша оценка", FontRole::Result),
        ValueLabel("Label160", {320, 264, 0, 27}, FontRole::Result, Paint::Red, Role::Result, ResultIndex(ResultField::Mark)),
        Label("Label161", {488, 264, 310, 27}, "Набранное количество баллов", FontRole::Result),
        ValueLabel("Label162", {808, 264, 0, 27}, FontRole::Result, Paint::Red, Role::Result, ResultIndex(ResultField::Score)),
    };
}

Rows FooterRows()
{
    Row clock = Label("Label1", {992, 672, 0, 0}, {});
    clock.role = Role::Clock;
    Row dateLine = Label("Label2", {1102, 672, 0, 0}, {});
    dateLine.role = Role::DateLine;
    return {clock, dateLine};
}

}  // namespace layout
