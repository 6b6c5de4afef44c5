/*
 * Turns one question of the bank into the rows of its page. QuestionPageRows looks up the question
 * and its Deviation and gives both to PageRows, whose constructor works out the focus order and
 * the spoken question that several rows share; make then emits the rows in the order they are
 * drawn and read. Places come from the template constants, departures from tables keyed by
 * question number, and the wording of stem and options from the bank. A label drawn over a stem or
 * a radio must come after it in the list.
 */
#include "question_page.h"

#include <algorithm>
#include <array>
#include <span>

#include "bank_text.h"
#include "exam_state.h"
#include "names.h"
#include "question_bank.h"
#include "spoken_text.h"

namespace layout {

namespace {

// The page template.
// Intended: see docs/rules.md, "Page template and deviations".
constexpr std::array kOptionTops{280, 328, 376, 432, 488};
// Indexed by option - 1, like kOptionTops; with five entries in each array, a sixth option would
// read past the end.
constexpr std::array kOptionHeights{18, 18, 16, 16, 16};
constexpr QPoint kBackButtonAt{112, 584};
constexpr QPoint kForwardButtonAt{248, 584};
constexpr QRect kFinishButton{800, 176, 313, 81};

// Sizes that change with the question number: the first question whose
// page has them.
struct FromQuestion {
    int first;
    QSize size;
};

constexpr FromQuestion kNavigationButtonSizes[] = {
    {.first = 1, .size = {122, 26}},  // question 1's lone forward button
    {.first = 2, .size = {130, 26}},
    {.first = 14, .size = {129, 25}},
};

constexpr FromQuestion kNumberLabelSizes[] = {
    {.first = 1, .size = {79, 21}},  // "Вопрос 1:" to "Вопрос 9:"
    {.first = 10, .size = {88, 21}},
};

// The last entry whose first question is not above this one wins, so a table must be in ascending
// order. In kNumberLabelSizes question 9 matches only the first entry and gets 79 by 21, while
// question 10 matches both and gets 88 by 21. A question below the first entry would get an
// invalid QSize, so the tables start at 1.
QSize SizeFor(int question, std::span<const FromQuestion> table)
{
    QSize size;
    for (const FromQuestion& from : table) {
        if (question >= from.first)
            size = from.size;
    }
    return size;
}

// A control of the page in keyboard focus order.
enum class Stop { Option1, Option2, Option3, Option4, Option5, Back, Forward };

// Relies on the options being the first five values of Stop, in order. It holds for options 1 to 5
// only: 6 would turn into Back.
Stop OptionStop(int option) { return static_cast<Stop>(option - 1); }

// How a page departs from the template; every question not named follows it.
struct Deviation {
    int question;
    // When false, both the button's row and its place in the focus order are left out.
    bool backButton = true;
    bool finishButton = false;  // "Вывести результат" in place of "Следующий"
    FontRole stemFont = FontRole::Stem;
    int stemHeight = 23;
    std::array<int, 5> optionHeights = kOptionHeights;
    // One control taken out of the template's focus order (the options top
    // to bottom, back, forward) and put after another.
    bool focusMoved = false;
    // This and movedAfter are read only when focusMoved is set, so their defaults have no effect
    // on other pages.
    Stop moved = Stop::Option1;
    Stop movedAfter = Stop::Option1;
};

// Intended: see docs/rules.md, "Page template and deviations", "Keyboard order".
constexpr Deviation kDeviations[] = {
    {.question = 1, .backButton = false, .focusMoved = true, .moved = Stop::Option1, .movedAfter = Stop::Option5},
    {.question = 14, .stemFont = FontRole::Page, .stemHeight = 21},
    {.question = 47,
     .optionHeights = {18, 18, 16, 16, 17},
     .focusMoved = true,
     .moved = Stop::Option5,
     .movedAfter = Stop::Forward},
    {.question = 60, .finishButton = true},
};

// Returns a copy, since a question without an entry is answered with a temporary that holds the
// template's defaults and the question's number.
Deviation DeviationOf(int question)
{
    const auto* it = std::find_if(std::begin(kDeviations), std::end(kDeviations),
                                  [question](const Deviation& d) { return d.question == question; });
    return it != std::end(kDeviations) ? *it : Deviation{.question = question};
}

// Labels that only some pages have: further stem lines, subscripts and the
// second line of an option. Their text comes from the bank.
enum class Source { StemLine, StemSubscript, OptionSubscript, OptionSecondLine };

// An entry for the stem leaves option at 0 and an entry for an option leaves stemLine at 0.
// addExtraLabels depends on this, because it asks for the stem's labels with option 0.
struct ExtraLabel {
    int question;
    const char* name;
    QPoint topLeft;
    Source source;
    int stemLine = 0;  // StemLine, StemSubscript: the line, from 1
    int option = 0;    // OptionSubscript, OptionSecondLine: the option, from 1
};

// Entries of one question are emitted in table order, so the further stem lines of question 52
// must stay listed from top to bottom.
constexpr ExtraLabel kExtraLabels[] = {
    {.question = 7, .name = "Label126", .topLeft = {136, 144}, .source = Source::StemLine, .stemLine = 2},
    {.question = 13, .name = "Label132", .topLeft = {336, 140}, .source = Source::StemSubscript, .stemLine = 1},
    {.question = 13, .name = "Label127", .topLeft = {184, 296}, .source = Source::OptionSubscript, .option = 1},
    {.question = 13, .name = "Label128", .topLeft = {184, 344}, .source = Source::OptionSubscript, .option = 2},
    {.question = 13, .name = "Label129", .topLeft = {192, 392}, .source = Source::OptionSubscript, .option = 3},
    {.question = 13, .name = "Label130", .topLeft = {200, 448}, .source = Source::OptionSubscript, .option = 4},
    {.question = 13, .name = "Label131", .topLeft = {208, 504}, .source = Source::OptionSubscript, .option = 5},
    {.question = 14, .name = "Label133", .topLeft = {205, 138}, .source = Source::StemSubscript, .stemLine = 1},
    {.question = 14, .name = "Label134", .topLeft = {208, 294}, .source = Source::OptionSubscript, .option = 1},
    {.question = 14, .name = "Label135", .topLeft = {182, 343}, .source = Source::OptionSubscript, .option = 2},
    {.question = 14, .name = "Label136", .topLeft = {183, 389}, .source = Source::OptionSubscript, .option = 3},
    {.question = 14, .name = "Label137", .topLeft = {188, 444}, .source = Source::OptionSubscript, .option = 4},
    {.question = 14, .name = "Label138", .topLeft = {183, 500}, .source = Source::OptionSubscript, .option = 5},
    {.question = 15, .name = "Label139", .topLeft = {184, 295}, .source = Source::OptionSubscript, .option = 1},
    {.question = 15, .name = "Label140", .topLeft = {192, 343}, .source = Source::OptionSubscript, .option = 2},
    {.question = 15, .name = "Label141", .topLeft = {191, 387}, .source = Source::OptionSubscript, .option = 3},
    {.question = 15, .name = "Label142", .topLeft = {235, 446}, .source = Source::OptionSubscript, .option = 4},
    {.question = 16, .name = "Label143", .topLeft = {192, 293}, .source = Source::OptionSubscript, .option = 1},
    {.question = 16, .name = "Label144", .topLeft = {192, 341}, .source = Source::OptionSubscript, .option = 2},
    {.question = 16, .name = "Label145", .topLeft = {192, 389}, .source = Source::OptionSubscript, .option = 3},
    {.question = 16, .name = "Label146", .topLeft = {192, 445}, .source = Source::OptionSubscript, .option = 4},
    {.question = 41, .name = "Label147", .topLeft = {168, 392}, .source = Source::OptionSecondLine, .option = 3},
    {.question = 46, .name = "Label148", .topLeft = {136, 144}, .source = Source::StemLine, .stemLine = 2},
    {.question = 52, .name = "Label149", .topLeft = {136, 160}, .source = Source::StemLine, .stemLine = 2},
    {.question = 52, .name = "Label150", .topLeft = {135, 186}, .source = Source::StemLine, .stemLine = 3},
    {.question = 52, .name = "Label151", .topLeft = {136, 224}, .source = Source::StemLine, .stemLine = 4},
    {.question = 58, .name = "Label152", .topLeft = {137, 146}, .source = Source::StemLine, .stemLine = 2},
};

// Subscripts are 14 pixels high and 6 wide for each digit.
QSize SubscriptSize(const QString& digits) { return {6 * static_cast<int>(digits.size()), 14}; }

// The stem text up to and including the word its subscript follows.
QString TextUpTo(std::string_view text, std::string_view word)
{
    // Only the first occurrence counts: "cd" in "ab cd ef cd" gives "ab cd". A word that is not
    // found gives the whole text, so the subscript then stands at the end of the line. The cut is
    // made in UTF-8 bytes, but it falls at the end of a whole word and so splits no character.
    const auto at = text.find(word);
    return at == std::string_view::npos ? Text(text) : Text(text.substr(0, at + word.size()));
}

Row ExtraLabelRow(const exam::Question& question, const ExtraLabel& extra)
{
    // The row starts without a size. Each case below has to set a height; stem lines and second
    // lines leave the width to their text.
    Row row{.kind = Kind::Label, .name = extra.name, .geometry = {extra.topLeft, QSize()}, .fit = Fit::AtLeast};
    switch (extra.source) {
    case Source::StemLine:
        row.font = FontRole::Stem;
        row.geometry.setHeight(23);
        // Lines count from 1 in the table and from 0 in the bank, so an entry with this source or
        // StemSubscript must set stemLine.
        row.text = Text(question.StemLines[extra.stemLine - 1].Text);
        break;
    case Source::StemSubscript: {
        const exam::StemLine& line = question.StemLines[extra.stemLine - 1];
        row.font = FontRole::Subscript;
        row.text = Text(line.Subscript);
        // Has to come after the text is set, since the width is taken from its length: two digits
        // give 12 by 14.
        row.geometry.setSize(SubscriptSize(row.text));
        // This is the label of the first stem line, so the case suits entries with stemLine 1, as
        // the table's two are.
        row.follows = StemLabelName(question.Number);
        row.followsText = TextUpTo(line.Text, line.SubscriptAfter);
        row.drawnOver = row.follows;
        break;
    }
    case Source::OptionSubscript: {
        const exam::AnswerOption& option = question.Options[extra.option - 1];
        row.font = FontRole::Subscript;
        row.text = Text(option.Subscript);
        row.geometry.setSize(SubscriptSize(row.text));
        row.follows = RadioName(question.Number, extra.option);
        // An option's subscript stands behind the whole caption, so no word has to be searched for
        // as in the stem.
        row.followsText = Text(option.Caption);
        row.drawnOver = row.follows;
        break;
    }
    case Source::OptionSecondLine:
        row.geometry.setHeight(21);
        row.text = Text(question.Options[extra.option - 1].SecondLine);
        // Unlike a subscript, the second line names no text to follow; drawnOver alone ties it to
        // the radio.
        row.drawnOver = RadioName(question.Number, extra.option);
        break;
    }
    return row;
}

// The page's controls in keyboard focus order: the template's, with the
// deviation's move.
std::vector<Stop> FocusOrder(const Deviation& deviation, int optionCount)
{
    std::vector<Stop> order;
    for (int option = 1; option <= optionCount; ++option)
        order.push_back(OptionStop(option));
    if (deviation.backButton)
        order.push_back(Stop::Back);
    // The finish button uses this stop as well, since it replaces the forward button.
    order.push_back(Stop::Forward);
    // With five options, question 1 goes from 1 2 3 4 5 Forward to 2 3 4 5 1 Forward, and question
    // 47 ends in 4 Back Forward 5.
    if (deviation.focusMoved) {
        // The removal comes before the search because erasing shifts the elements and would
        // invalidate the position found.
        std::erase(order, deviation.moved);
        const auto after = std::find(order.begin(), order.end(), deviation.movedAfter);
        // If movedAfter is not on the page, the control goes last; the test keeps the position
        // from being advanced beyond the end.
        order.insert(after == order.end() ? after : after + 1, deviation.moved);
    }
    return order;
}

class PageRows {
public:
    // The initializers read the parameters rather than the members, so they do not depend on the
    // order in which the members are declared.
    PageRows(const exam::Question& question, const Deviation& deviation)
        : question_(question),
          deviation_(deviation),
          focusOrder_(FocusOrder(deviation, static_cast<int>(question.Options.size()))),
          spokenQuestion_(SpokenQuestion(question))
    {}

    Rows make() const;

private:
    int q() const { return question_.Number; }
    int focusOrderOf(Stop stop) const;
    void addExtraLabels(Rows& rows, Source first, Source last, int option) const;
    Row option(int option) const;
    Row back() const;
    Row forward() const;

    // The question is not copied and must outlive this object. The deviation is copied, so the
    // object does not depend on the temporary it is built from.
    const exam::Question& question_;
    Deviation deviation_;
    std::vector<Stop> focusOrder_;
    QString spokenQuestion_;  // every option's accessible description
};

// Turns a position in the list into the number a row carries, counted from 1. A control that is
// not in the list gets 0, which in a row means that it takes no focus. On question 1 with five
// options, option 1 gets 5 and the forward button 6.
int PageRows::focusOrderOf(Stop stop) const
{
    const auto at = std::find(focusOrder_.begin(), focusOrder_.end(), stop);
    return at == focusOrder_.end() ? 0 : static_cast<int>(at - focusOrder_.begin()) + 1;
}

// The comparison of first and last relies on the declaration order of Source, with the stem's
// kinds before the options'; a new kind has to be placed in the matching half. For question 13,
// the stem's range with option 0 gives Label132, and the options' range with option 1 gives
// Label127.
void PageRows::addExtraLabels(Rows& rows, Source first, Source last, int option) const
{
    for (const ExtraLabel& extra : kExtraLabels) {
        if (extra.question == q() && extra.source >= first && extra.source <= last && extra.option == option)
            rows.push_back(ExtraLabelRow(question_, extra));
    }
}

// The option counts from 1 and must exist in the question. The zero width is measured from the
// caption, while the height is fixed: option 5 of question 47 gets {128, 488, 0, 17}. The
// accessible name is made from the whole option, because its subscript or second line is a
// separate label on the screen.
Row PageRows::option(int option) const
{
    return {.kind = Kind::Radio,
            .name = RadioName(q(), option),
            .geometry = {128, kOptionTops[option - 1], 0, deviation_.optionHeights[option - 1]},
            .text = Text(question_.Options[option - 1].Caption),
            .role = Role::Option,
            .option = option,
            .focusOrder = focusOrderOf(OptionStop(option)),
            .accessibleName = SpokenOption(question_.Options[option - 1]),
            .accessibleDescription = spokenQuestion_};
}

Row PageRows::back() const
{
    // At 130 pixels wide the button ends at 112 + 130 = 242, 6 pixels before the forward button; a
    // wider size in the table has to respect that gap.
    return {.kind = Kind::Button,
            .name = BackButtonName(q()),
            .geometry = {kBackButtonAt, SizeFor(q(), kNavigationButtonSizes)},
            .text = "Предыдущий",
            .role = Role::Back,
            .focusOrder = focusOrderOf(Stop::Back)};
}

Row PageRows::forward() const
{
    // The finish button keeps the name and focus stop of the button it replaces, so question 60
    // still yields 2 * 60 + 1, Button121. Its role is what makes it act differently.
    if (deviation_.finishButton) {
        return {.kind = Kind::Button,
                .name = ForwardButtonName(q()),
                .geometry = kFinishButton,
                .font = FontRole::FinishButton,
                .text = "Вывести результат",
                .role = Role::Finish,
                .focusOrder = focusOrderOf(Stop::Forward)};
    }
    return {.kind = Kind::Button,
            .name = ForwardButtonName(q()),
            .geometry = {kForwardButtonAt, SizeFor(q(), kNavigationButtonSizes)},
            .text = "Следующий",
            .role = Role::Forward,
            .focusOrder = focusOrderOf(Stop::Forward)};
}

// The rows stand in screen order, top to bottom; a label that belongs to an
// option follows its radio, so it is drawn over the radio's band and its place
// is measured from the radio's caption.
Rows PageRows::make() const
{
    Rows rows;
    // Intended: 4 pixels above the page area; see docs/rules.md, "Pictures behind the pages".
    rows.push_back({.kind = Kind::Picture,
                    .name = PictureBoxName(q()),
                    .geometry = {0, -4, 1274, 634},
                    .picture = PictureId::PageBackground,
                    .backdrop = true});
    rows.push_back({.kind = Kind::Label,
                    .name = NumberLabelName(q()),
                    .geometry = {QPoint(138, 76), SizeFor(q(), kNumberLabelSizes)},
                    .text = QStringLiteral("Вопрос %1:").arg(q())});
    // The first stem line is read without a check, so a question needs at least one; further lines
    // come from kExtraLabels.
    rows.push_back({.kind = Kind::Label,
                    .name = StemLabelName(q()),
                    .geometry = {136, 120, 0, deviation_.stemHeight},
                    .font = deviation_.stemFont,
                    .text = Text(question_.StemLines[0].Text),
                    .fit = Fit::AtLeast});
    // Comes after the stem label because a stem subscript names that label in follows, which must
    // already be built.
    addExtraLabels(rows, Source::StemLine, Source::StemSubscript, 0);
    for (int j = 1; j <= static_cast<int>(question_.Options.size()); ++j) {
        rows.push_back(option(j));
        addExtraLabels(rows, Source::OptionSubscript, Source::OptionSecondLine, j);
    }
    if (deviation_.backButton)
        rows.push_back(back());
    rows.push_back(forward());
    // The bar has no focus order and so stays out of keyboard navigation; it shows no text, so the
    // accessible name says what it measures. It ends at 648 + 618 = 1266, inside the picture's
    // 1274.
    rows.push_back({.kind = Kind::ProgressBar,
                    .name = ProgressBarName(q()),
                    .geometry = {648, 592, 618, 16},
                    .role = Role::Progress,
                    .accessibleName = QStringLiteral("Время на ответ")});
    return rows;
}

}  // namespace

// With a count of 60, question 7 gives "7/60".
QString QuestionTabCaption(int question)
{
    return QString::number(question) + u'/' + QString::number(exam::kQuestionCount);
}

// The question must be a number the bank holds. The PageRows object lives only for this
// expression, which is enough because the rows own their strings and keep no reference to it or to
// the bank.
Rows QuestionPageRows(int question) { return PageRows(exam::GetQuestion(question), DeviationOf(question)).make(); }

}  // namespace layout
