#include "question_page.h"

#include <algorithm>
#include <array>

#include "names.h"
#include "question_bank.h"

namespace layout {

namespace {

constexpr std::array kOptionTops{280, 328, 376, 432, 488};
constexpr std::array kOptionHeights{18, 18, 16, 16, 16};

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Labels that only some pages have: further stem lines, subscripts and the
// second line of an option. Their text comes from the bank.
enum class Source { StemLine, StemSubscript, OptionSubscript, OptionSecondLine };

struct ExtraLabel {
    int question;
    const char* name;
    QPoint topLeft;
    Source source;
    int index;  // stem line or option, 1-based
};

constexpr ExtraLabel kExtraLabels[] = {
    {7, "Label126", {136, 144}, Source::StemLine, 2},
    {13, "Label132", {336, 140}, Source::StemSubscript, 1},
    {13, "Label127", {184, 296}, Source::OptionSubscript, 1},
    {13, "Label128", {184, 344}, Source::OptionSubscript, 2},
    {13, "Label129", {192, 392}, Source::OptionSubscript, 3},
    {13, "Label130", {200, 448}, Source::OptionSubscript, 4},
    {13, "Label131", {208, 504}, Source::OptionSubscript, 5},
    {14, "Label133", {205, 138}, Source::StemSubscript, 1},
    {14, "Label134", {208, 294}, Source::OptionSubscript, 1},
    {14, "Label135", {182, 343}, Source::OptionSubscript, 2},
    {14, "Label136", {183, 389}, Source::OptionSubscript, 3},
    {14, "Label137", {188, 444}, Source::OptionSubscript, 4},
    {14, "Label138", {183, 500}, Source::OptionSubscript, 5},
    {15, "Label139", {184, 295}, Source::OptionSubscript, 1},
    {15, "Label140", {192, 343}, Source::OptionSubscript, 2},
    {15, "Label141", {191, 387}, Source::OptionSubscript, 3},
    {15, "Label142", {235, 446}, Source::OptionSubscript, 4},
    {16, "Label143", {192, 293}, Source::OptionSubscript, 1},
    {16, "Label144", {192, 341}, Source::OptionSubscript, 2},
    {16, "Label145", {192, 389}, Source::OptionSubscript, 3},
    {16, "Label146", {192, 445}, Source::OptionSubscript, 4},
    {41, "Label147", {168, 392}, Source::OptionSecondLine, 3},
    {46, "Label148", {136, 144}, Source::StemLine, 2},
    {52, "Label149", {136, 160}, Source::StemLine, 2},
    {52, "Label150", {135, 186}, Source::StemLine, 3},
    {52, "Label151", {136, 224}, Source::StemLine, 4},
    {58, "Label152", {137, 146}, Source::StemLine, 2},
};

// Subscripts are 14 pixels high and 6 wide for each digit.
QSize SubscriptSize(const QString& digits) { return {6 * static_cast<int>(digits.size()), 14}; }

bool IsOfOption(Source source) { return source == Source::OptionSubscript || source == Source::OptionSecondLine; }

// The stem text up to and including the word its subscript follows.
QString TextUpTo(std::string_view text, std::string_view word)
{
    const auto at = text.find(word);
    return at == std::string_view::npos ? Text(text) : Text(text.substr(0, at + word.size()));
}

Row ExtraLabelRow(const exam::Question& question, const ExtraLabel& extra)
{
    Row row = Label(extra.name, {extra.topLeft, QSize()}, {});
    switch (extra.source) {
    case Source::StemLine:
        row.font = FontRole::Stem;
        row.geometry.setHeight(23);
        row.text = Text(question.StemLines[extra.index - 1].Text);
        break;
    case Source::StemSubscript: {
        const exam::StemLine& line = question.StemLines[extra.index - 1];
        row.font = FontRole::Subscript;
        row.text = Text(line.Subscript);
        row.geometry.setSize(SubscriptSize(row.text));
        row.follows = StemLabelName(question.Number);
        row.followsText = TextUpTo(line.Text, line.SubscriptAfter);
        break;
    }
    case Source::OptionSubscript: {
        const exam::AnswerOption& option = question.Options[extra.index - 1];
        row.font = FontRole::Subscript;
        row.text = Text(option.Subscript);
        row.geometry.setSize(SubscriptSize(row.text));
        row.follows = RadioName(question.Number, extra.index);
        row.followsText = Text(option.Caption);
        break;
    }
    case Source::OptionSecondLine:
        row.geometry.setHeight(21);
        row.text = Text(question.Options[extra.index - 1].SecondLine);
        break;
    }
    return row;
}

Row OptionRow(const exam::Question& question, int option)
{
    int height = kOptionHeights[option - 1];
    if (question.Number == 47 && option == 5)
        height = 17;
    return Control(Kind::Radio, RadioName(question.Number, option), {128, kOptionTops[option - 1], 0, height},
                   Role::Option, option, Text(question.Options[option - 1].Caption));
}

// Questions 2 to 13 have 130 x 26 buttons, later ones 129 x 25; question 1's
// lone forward button is narrower.
QSize NavigationButtonSize(int question)
{
    if (question == 1)
        return {122, 26};
    return question <= 13 ? QSize(130, 26) : QSize(129, 25);
}

Row ForwardRow(int question)
{
    if (question == exam::QuestionCount())
        return Button(ForwardButtonName(question), {800, 176, 313, 81}, "Вывести результат", Role::Finish,
                      FontRole::FinishButton);
    return Button(ForwardButtonName(question), {QPoint(248, 584), NavigationButtonSize(question)}, "Следующий",
                  Role::Forward);
}

Row BackRow(int question)
{
    return Button(BackButtonName(question), {QPoint(112, 584), NavigationButtonSize(question)}, "Предыдущий",
                  Role::Back);
}

void MoveToEnd(Rows& rows, const QString& name)
{
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.name == name; });
    if (it != rows.end())
        std::rotate(it, it + 1, rows.end());
}

}  // namespace

QString QuestionTabCaption(int question) { return QString::number(question) + QStringLiteral("/60"); }

Rows QuestionPageRows(int q)
{
    const exam::Question& question = exam::GetQuestion(q);
    Rows rows;
    rows.push_back(Picture(PictureBoxName(q), {0, -4, 1274, 634}, PictureId::PageBackground));
    Row number = Label(NumberLabelName(q), {138, 76, q <= 9 ? 79 : 88, 21}, QStringLiteral("Вопрос %1:").arg(q));
    number.fit = Fit::Exact;
    rows.push_back(number);
    // Question 14's stem alone is set in the smaller page font.
    const bool pageFontStem = q == 14;
    rows.push_back(Label(StemLabelName(q), {136, 120, 0, pageFontStem ? 21 : 23}, Text(question.StemLines[0].Text),
                         pageFontStem ? FontRole::Page : FontRole::Stem));
    // A label that belongs to an option follows its radio, so it is drawn over
    // the radio's band and its place is measured from the radio's caption.
    const auto addExtraLabels = [&](bool ofOptions, int option) {
        for (const ExtraLabel& extra : kExtraLabels) {
            if (extra.question == q && IsOfOption(extra.source) == ofOptions && (!ofOptions || extra.index == option))
                rows.push_back(ExtraLabelRow(question, extra));
        }
    };
    addExtraLabels(false, 0);

    const int optionCount = static_cast<int>(question.Options.size());
    for (int option = 1; option <= optionCount; ++option) {
        rows.push_back(OptionRow(question, option));
        addExtraLabels(true, option);
    }
    if (q > 1)
        rows.push_back(BackRow(q));
    rows.push_back(ForwardRow(q));
    rows.push_back(Control(Kind::ProgressBar, ProgressBarName(q), {648, 592, 618, 16}, Role::Progress));

    // Focus order exceptions: option 1 of question 1 comes last among the
    // options, option 5 of question 47 after the forward button.
    if (q == 1)
        std::rotate(rows.end() - 2 - optionCount, rows.end() - 2 - optionCount + 1, rows.end() - 2);
    if (q == 47)
        MoveToEnd(rows, RadioName(47, 5));
    return rows;
}

}  // namespace layout
