#pragma once

#include <QRect>
#include <QString>

#include <vector>

namespace layout {

enum class Kind { Label, StaticText, Button, Edit, Radio, ProgressBar, Picture };

enum class FontRole { Page, Stem, Subscript, Result, Title, FinishButton };

enum class Paint { Page, Cream, Red };

enum class PictureId { None, Title, PageBackground, Results };

// How a control's size follows its text.
enum class Fit {
    Exact,    // the row's width and height; a zero one is measured
    AtLeast,  // a text that never changes: the row's width, or the text's where it measures wider
};

// What a control does in the page flow; the window wires controls by role.
enum class Role {
    None,
    TitlePicture,
    StartRegistration,  // Button2
    StartExam,          // Button1
    Entry,              // Edit1 to Edit3, `index` 1 to 3
    Option,             // `index` is the option it shows, 1 to 5
    Back,
    Forward,
    Finish,             // Button121
    Progress,
    Result,             // value label of the results page, `index` a ResultField
    Clock,
    DateLine,
};

// One control of the window description. A zero width or height means the
// control takes the size of its text; `fit` says how a given one is used.
struct Row {
    Kind kind;
    QString name;
    QRect geometry;
    FontRole font = FontRole::Page;
    Paint paint = Paint::Page;
    QString text;
    Role role = Role::None;
    int index = 0;
    PictureId picture = PictureId::None;
    // A subscript stands right after a text of another control: the name of
    // that control and the part of its text the subscript follows.
    QString follows;
    QString followsText;
    Fit fit = Fit::Exact;
};

using Rows = std::vector<Row>;

// Short forms for the tables.
inline Row Label(QString name, QRect geometry, QString text, FontRole font = FontRole::Page, Paint paint = Paint::Page)
{
    return {Kind::Label, std::move(name), geometry, font, paint, std::move(text), Role::None, 0, PictureId::None, {}, {},
            Fit::AtLeast};
}

inline Row ValueLabel(QString name, QRect geometry, FontRole font, Paint paint, Role role, int index = 0)
{
    Row row = Label(std::move(name), geometry, QStringLiteral(" "), font, paint);
    row.role = role;
    row.index = index;
    return row;
}

inline Row Picture(QString name, QRect geometry, PictureId picture, Role role = Role::None)
{
    return {Kind::Picture, std::move(name), geometry, FontRole::Page, Paint::Page, {}, role, 0, picture, {}, {}};
}

inline Row Button(QString name, QRect geometry, QString text, Role role, FontRole font = FontRole::Page)
{
    return {Kind::Button, std::move(name), geometry, font, Paint::Page, std::move(text), role, 0, PictureId::None, {}, {}};
}

inline Row Control(Kind kind, QString name, QRect geometry, Role role, int index = 0, QString text = {})
{
    return {kind, std::move(name), geometry, FontRole::Page, Paint::Page, std::move(text), role, index, PictureId::None, {}, {}};
}

}  // namespace layout
