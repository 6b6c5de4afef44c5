#pragma once

#include <QWidget>

#include <vector>

#include "fonts.h"
#include "layout/layout_row.h"

// Creates the controls of one page (or the footer) from their rows: name,
// geometry, font, colour, text, picture, accessible name and description, and
// the page's keyboard focus order. Nothing is wired here.
class WindowBuilder {
public:
    // At the page font's size a radio lower than this cuts the dots of "Ё".
    static constexpr int kMinimumRadioHeight = 18;

    WindowBuilder();

    // Returns the new controls in the order of the rows.
    std::vector<QWidget*> build(QWidget* parent, const layout::Rows& rows) const;

    const FontSet& fonts() const { return fonts_; }

private:
    QWidget* create(QWidget* parent, const layout::Row& row) const;
    void placeAfter(QWidget* widget, const layout::Row& row, const QWidget* anchor) const;

    FontSet fonts_;
    QPalette redText_;
    QPalette cream_;
};
