/*
 * Turns table rows into placed widgets in a single pass. Each row's control is created, given its
 * font and colours, and only then measured, because the size depends on them. A row that follows
 * another is then moved to the right of that control's text, which is why the followed row must
 * come earlier in the table. The tab order is set last, when all the widgets exist. The parent
 * widget owns the controls; the returned vector only lists them, index for index with the rows.
 */
#include "window_builder.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "block_progress_bar.h"
#include "option_radio.h"
#include "picture_box.h"
#include "pictures.h"
#include "push_button.h"
#include "text_label.h"

using layout::Kind;
using layout::Row;

namespace {

// Blank columns between a text's ink and the subscript that follows it.
constexpr int kSubscriptGap = 1;

PictureBox::Source Picture(layout::PictureId id)
{
    switch (id) {
    case layout::PictureId::Title: return pictures::TitlePicture;
    case layout::PictureId::Results: return pictures::ResultsPicture;
    // Both cases leave the switch and end in the page background, so a picture row that names no
    // picture still gets one.
    case layout::PictureId::PageBackground:
    case layout::PictureId::None: break;
    }
    return pictures::PageBackground;
}

QLabel* CreateLabel(const Row& row, QWidget* parent)
{
    auto* label = new TextLabel(parent);
    // The text is set without fitting: the font is not yet the row's own, and SizeOf() measures
    // later.
    label->setText(row.text);
    return label;
}

QSize SizeOf(const Row& row, QWidget* widget)
{
    // Measuring text is the dearest part of building a control: skip it
    // where the table gives the whole size.
    if (row.fit == layout::Fit::Exact && !row.geometry.isEmpty())
        return row.geometry.size();
    QSize hint;
    if (auto* label = qobject_cast<TextLabel*>(widget))
        hint = label->fittedSize();
    else if (const auto* radio = qobject_cast<const OptionRadio*>(widget))
        hint = radio->fittedSize();
    else
        hint = widget->sizeHint();
    // A width or height of zero in the table means "take the measured one". With a hint of 130 by
    // 15, an AtLeast row of 100 by 20 becomes 130 by 20, and an Exact row of 0 by 20 does too; an
    // AtLeast row of 150 keeps its 150.
    const int width =
        row.fit == layout::Fit::AtLeast ? std::max(row.geometry.width(), hint.width()) : row.geometry.width();
    return {width > 0 ? width : hint.width(), row.geometry.height() > 0 ? row.geometry.height() : hint.height()};
}

// Where `anchor` starts drawing its text, from its own left edge: after the
// indicator of a radio, as the style lays it out.
int TextStart(const QWidget& anchor)
{
    if (const auto* radio = qobject_cast<const QRadioButton*>(&anchor)) {
        QStyleOptionButton option;
        // The option carries the widget's font metrics, direction and state, from which the style
        // works out where the contents begin.
        option.initFrom(radio);
        option.text = radio->text();
        return radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio).left();
    }
    if (const auto* label = qobject_cast<const QLabel*>(&anchor))
        return label->contentsRect().left() + label->margin();
    return 0;
}

// Controls are made in screen order, which assistive technology reads them
// in; the keyboard's order is the rows' own.
void ApplyFocusOrder(const layout::Rows& rows, const std::vector<QWidget*>& widgets)
{
    std::vector<std::pair<int, QWidget*>> stops;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows with an order of zero or less are left out of the chain.
        if (rows[i].focusOrder > 0)
            stops.emplace_back(rows[i].focusOrder, widgets[i]);
    }
    std::sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Each call puts the second widget right after the first, so the pairs must be linked from the
    // front: orders 3, 1, 2 on A, B, C give B to C, then C to A.
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1].second, stops[i].second);
}

}  // namespace

WindowBuilder::WindowBuilder()
{
    // Only this one role is set in each palette; the other colours still come to the widget by
    // inheritance.
    redText_.setColor(QPalette::WindowText, QColor(255, 0, 0));
    cream_.setColor(QPalette::Window, QColor(255, 251, 240));
}

std::vector<QWidget*> WindowBuilder::build(QWidget* parent, const layout::Rows& rows) const
{
    std::vector<QWidget*> widgets;
    widgets.reserve(rows.size());
    QHash<QString, QWidget*> byName;
    for (const Row& row : rows) {
        QWidget* widget = create(parent, row);
        widget->setObjectName(row.name);
        // An unknown name looks up as null, which placeAfter() refuses. The row's own name is
        // entered only afterwards, so a row cannot follow itself. Of two rows with the same name,
        // the later one is found from then on.
        if (!row.follows.isEmpty())
            placeAfter(widget, row, byName.value(row.follows));
        byName.insert(row.name, widget);
        widgets.push_back(widget);
    }
    ApplyFocusOrder(rows, widgets);
    return widgets;
}

QWidget* WindowBuilder::create(QWidget* parent, const Row& row) const
{
    QWidget* widget = nullptr;
    switch (row.kind) {
    case Kind::Label:
    case Kind::StaticText: widget = CreateLabel(row, parent); break;
    case Kind::Button: {
        auto* button = new PushButton(row.text, parent);
        button->setAutoDefault(false);
        widget = button;
        break;
    }
    case Kind::Edit: {
        auto* edit = new QLineEdit(parent);
        edit->setMaxLength(std::numeric_limits<int>::max());  // Qt's default cuts at 32767
        widget = edit;
        break;
    }
    case Kind::Radio: widget = new OptionRadio(row.text, parent); break;
    case Kind::ProgressBar: widget = new BlockProgressBar(parent); break;
    case Kind::Picture: widget = new PictureBox(Picture(row.picture), parent); break;
    }

    if (!row.accessibleName.isEmpty())
        widget->setAccessibleName(row.accessibleName);
    if (!row.accessibleDescription.isEmpty())
        widget->setAccessibleDescription(row.accessibleDescription);
    // The font has to be in place before SizeOf() below, or the control would be fitted to the
    // wrong one.
    if (widget->font() != fonts_.font(row.font))
        widget->setFont(fonts_.font(row.font));
    if (row.paint == layout::Paint::Red)
        widget->setPalette(redText_);
    else if (row.paint == layout::Paint::Cream)
        widget->setPalette(cream_);

    // This matters after the build: setTextAndFit() sizes a label anew from its text, and without
    // the minimum a one-line label would shrink to the height of its font. A StaticText row gets
    // no such floor.
    if (row.kind == Kind::Label && row.geometry.height() > 0)
        widget->setMinimumHeight(row.geometry.height());
    QSize size = SizeOf(row, widget);
    // The floor holds even against a height the table gives: a radio of 16 becomes 18.
    if (row.kind == Kind::Radio)
        size.setHeight(std::max(size.height(), kMinimumRadioHeight));
    widget->setGeometry(QRect(row.geometry.topLeft(), size));
    return widget;
}

// Subscripts follow the ink of the text they belong to, measured as the anchor
// draws it, so they stay right after it whatever face "Times New Roman"
// resolves to.
void WindowBuilder::placeAfter(QWidget* widget, const Row& row, const QWidget* anchor) const
{
    // A fault in the order of the table stops the build here, with both names in the message,
    // before the null anchor is used.
    if (!anchor)
        throw std::logic_error(row.name.toStdString() + " follows " + row.follows.toStdString() +
                               ", which is not built before it");
    const int inkRight =
        anchor->x() + TextStart(*anchor) + anchor->fontMetrics().tightBoundingRect(row.followsText).right();
    // right() is the last column the ink covers, hence the 1. With the anchor at 100, its text
    // starting at 20 and ink reaching 35, the ink ends at column 155, 156 stays blank and the
    // widget starts at 157. Its height on the page stays as the table gave it.
    widget->move(inkRight + 1 + kSubscriptGap, widget->y());
}
