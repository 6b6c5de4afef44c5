#pragma once

#include <QString>

#include <string_view>

namespace layout {

// A text of the question bank (UTF-8) as the window shows it.
inline QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace layout
