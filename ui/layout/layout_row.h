#pragma once

#include <QRect>
#include <QString>

#include <vector>

#include "exam_window.h"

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

// What a control does in the page flow; the window wires controls by role
// and refuses a control of the wrong type.
enum class Role {
    None,
    TitlePicture,
    StartRegistration,  // Button2
    StartExam,          // Button1
    Entry,              // Edit1 to Edit3, `entry`
    Option,             // `option`
    Back,
    Forward,
    Finish,  // Button121
    Progress,
    Result,  // value label of the results page, `result`
    Clock,
    DateLine,
};

// One control of the window description. A zero width or height means the
// control takes the size of its text; `fit` says how a given one is used.
struct Row {
    Kind kind = Kind::Label;
    QString name{};
    QRect geometry{};
    FontRole font = FontRole::Page;
    Paint paint = Paint::Page;
    QString text{};
    Fit fit = Fit::Exact;
    PictureId picture = PictureId::None;

    Role role = Role::None;
    int option = 0;                                      // Role::Option: the option it shows, 1 to 5
    exam::Entry entry = exam::Entry::Edit1;              // Role::Entry: the box it is
    exam::ResultField result = exam::ResultField::Mark;  // Role::Result: the value it shows

    // A subscript stands right after a text of another control, built before
    // it: the name of that control and the part of its text the subscript follows.
    QString follows{};
    QString followsText{};

    // Controls of a page never overlap but where a row says so here. A
    // backdrop is the page's picture, first of its page and so drawn under
    // every other control. A control drawn over another's band names it in
    // drawnOver: it stands over that control's opaque band but leaves its
    // text (and a radio's dot) whole.
    bool backdrop = false;
    QString drawnOver{};

    // The control's place in its page's keyboard focus order, from 1; 0 for
    // a control that takes no focus. Controls are made in screen order, which
    // is also the order assistive technology reads them in.
    int focusOrder = 0;

    // What assistive technology is told where the screen alone says more
    // (a number's base) or shows the text elsewhere (an entry box's caption).
    QString accessibleName{};
    QString accessibleDescription{};
};

using Rows = std::vector<Row>;

}  // namespace layout
