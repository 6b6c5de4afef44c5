/*
 * Builds each typeface once, in the FontSet constructor, and hands it out by role. Sizes are set
 * in pixels, so text keeps its proportion to the pixel geometry of the rows.
 */
#include "fonts.h"

namespace {

QFont TimesNewRoman(int pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace

// No visible control inherits it. Intended: see docs/rules.md, "Window font".
QFont WindowFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(21);
    return font;
}

FontSet::FontSet()
    : page_(TimesNewRoman(19)),
      stem_(TimesNewRoman(21)),
      subscript_(TimesNewRoman(11)),
      result_(TimesNewRoman(24)),
      title_(TimesNewRoman(40, true)),
      finishButton_(TimesNewRoman(25, true))
{}

// The reference points into this FontSet and must not outlive it.
const QFont& FontSet::font(layout::FontRole role) const
{
    switch (role) {
    case layout::FontRole::Stem: return stem_;
    case layout::FontRole::Subscript: return subscript_;
    case layout::FontRole::Result: return result_;
    case layout::FontRole::Title: return title_;
    case layout::FontRole::FinishButton: return finishButton_;
    case layout::FontRole::Page: break;
    }
    // Serves Page and also a value outside the enumeration.
    return page_;
}
