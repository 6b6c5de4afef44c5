/*
 * Makes the component names of the question pages from patterns in the question number, with a
 * table for each kind of component that has exceptions. A name function computes the pattern's
 * number and passes it to NumberOf, which lets a table entry override it. The patterns start above
 * the numbers that the fixed pages use: question 1 has labels 6 and 7, after the footer's and the
 * registration page's 1 to 5.
 */
#include "names.h"

#include <algorithm>
#include <iterator>

namespace layout {

namespace {

QString Numbered(const char* kind, int number) { return QString::fromLatin1(kind) + QString::number(number); }

// A component whose number breaks its pattern: on `question`'s page, for
// `option` where the component is an option's radio.
struct Renumbered {
    int question;
    int option = 0;
    int number;
};

// Intended: see docs/rules.md, "Component names".
constexpr Renumbered kPictureBoxes[] = {
    {.question = 1, .number = 8}, {.question = 2, .number = 4}, {.question = 3, .number = 7},
    {.question = 4, .number = 6}, {.question = 5, .number = 5},
};

// Question 2 swaps its two labels: the patterns give 8 for the number and 9 for the stem, and this
// table and the next turn them round.
constexpr Renumbered kNumberLabels[] = {{.question = 2, .number = 9}};

constexpr Renumbered kStemLabels[] = {{.question = 2, .number = 8}};

constexpr Renumbered kRadios[] = {
    {.question = 1, .option = 1, .number = 5}, {.question = 1, .option = 2, .number = 1},
    {.question = 1, .option = 3, .number = 2}, {.question = 1, .option = 4, .number = 3},
    {.question = 1, .option = 5, .number = 4}, {.question = 47, .option = 5, .number = 35},
};

constexpr Renumbered kProgressBars[] = {
    {.question = 20, .number = 21},
    {.question = 21, .number = 20},
    {.question = 57, .number = 58},
    {.question = 58, .number = 57},
};

// Tables without options are searched with option 0, which equals the field's default.
// RadioName(1, 1) finds the entry with 5; RadioName(2, 1) finds none and keeps the pattern's 5 * 1
// + 1 = 6.
template <std::size_t N>
int NumberOf(const Renumbered (&exceptions)[N], int question, int option, int pattern)
{
    const auto* it = std::find_if(std::begin(exceptions), std::end(exceptions),
                                  [&](const Renumbered& r) { return r.question == question && r.option == option; });
    return it != std::end(exceptions) ? it->number : pattern;
}

}  // namespace

QString TabSheetName(int page) { return Numbered("TabSheet", page); }

QString PictureBoxName(int question) { return Numbered("Image", NumberOf(kPictureBoxes, question, 0, question + 3)); }

QString NumberLabelName(int question)
{
    return Numbered("Label", NumberOf(kNumberLabels, question, 0, 2 * question + 4));
}

QString StemLabelName(int question) { return Numbered("Label", NumberOf(kStemLabels, question, 0, 2 * question + 5)); }

QString RadioName(int question, int option)
{
    return Numbered("RadioButton", NumberOf(kRadios, question, option, 5 * (question - 1) + option));
}

// Question 2 has Button4 and Button5.
QString BackButtonName(int question) { return Numbered("Button", 2 * question); }

QString ForwardButtonName(int question) { return Numbered("Button", 2 * question + 1); }

QString ProgressBarName(int question)
{
    return Numbered("ProgressBar", NumberOf(kProgressBars, question, 0, question));
}

}  // namespace layout
