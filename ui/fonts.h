#pragma once

#include <QFont>

#include "layout/layout_row.h"

// The window's own font, which its pages and footer replace with their own.
QFont WindowFont();

// The window's typefaces. "Times New Roman" resolves through fontconfig to a
// metric-compatible face (Liberation Serif) where it is not installed.
class FontSet {
public:
    FontSet();
    const QFont& font(layout::FontRole role) const;

private:
    QFont page_, stem_, subscript_, result_, title_, finishButton_;
};
