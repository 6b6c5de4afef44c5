/*
 * Pins the question bank against tables written out here by hand, so a change to a key, a count, a
 * letter or a blank in the bank fails a test that names the place. Each test reads the bank
 * through GetQuestion and IsKeyed with 1-based numbers and keeps no state between tests; the
 * tables are constants or are built once on first use. Structure is checked with ASSERT before
 * anything is indexed, since a wrong size would otherwise lead to a read past the end. The later
 * tests flatten the bank into a list of named texts and run one predicate over it, for blanks,
 * encoding and alphabet.
 */
#include "question_bank.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using exam::AnswerOption;
using exam::GetQuestion;
using exam::IsKeyed;
using exam::Question;
using exam::QuestionCount;

// The expected size is stated here rather than taken from QuestionCount(), so a bank that gains or
// loses a question fails a comparison instead of quietly changing how far the loops run.
constexpr int kQuestions = 60;

// Gives the count as an int so that it compares directly with 1-based option positions; the last
// option of question q is at position OptionCount(q), index OptionCount(q) - 1.
int OptionCount(int q)
{
    return static_cast<int>(GetQuestion(q).Options.size());
}

// Builds names such as "question 41 option 3", with a 1-based index. The blank-text and
// second-line tests compare these strings with literal lists, so a change of wording here has to
// be made in those expectations as well.
std::string Where(int q, std::string_view part, int index)
{
    return "question " + std::to_string(q) + " " + std::string(part) + " " + std::to_string(index);
}

// ---- The key ------------------------------------------------------------------

struct KeyRow {
    int question;
    int optionCount;
    // 1-based position within the question's options, so it must lie in 1..optionCount: the key
    // test subtracts 1 and indexes with it.
    int keyed;
    // The whole caption with its leading position, compared byte for byte, so spelling slips
    // carried by the bank have to be repeated here exactly.
    std::string_view caption;
    std::string_view subscript;
    // Continuation of a caption that runs over two lines; empty for a one-line option.
    std::string_view secondLine;
};

// One row per question, in question order, because the coverage test expects row q - 1 to hold
// question q. The number questions can be checked by hand: in question 13 binary 10001 is 16 + 1 =
// 17, and in question 14 octal 24 is 2*8 + 4 = 20, which is hexadecimal 14. In question 15 FF, 377
// and 11111111 are each 255 in their bases, which leaves 226 as the odd one out.
constexpr KeyRow kKey[] = {
    {1, 5, 5, "5. понятной.", "", ""},
    {2, 5, 3, "3. объективной;", "", ""},
    {3, 5, 4, "4. достоверной;", "", ""},
    {4, 5, 3, "3. актуальной;", "", ""},
    {5, 5, 2, "2. он непрерывно изменяется по амплитуде во времени;", "", ""},
    {6, 5, 1, "1. он может принимать конечное число конкретных значений;", "", ""},
    {7, 4, 2, "2. дискретизацией;", "", ""},
    {8, 4, 2, "2. дискретно;", "", ""},
    {9, 5, 2, "2. язык программирования;", "", ""},
    {10, 5, 5, "5. каждое слово имеет только один смысл и существуют строгие правил грамматики и синтаксиса.", "", ""},
    {11, 4, 2, "2. бит", "", ""},
    {12, 4, 4, "4. байт, килобайт, мегабайт, гигабайт", "", ""},
    {13, 5, 2, "2. 17", "10", ""},
    {14, 5, 5, "5. 14", "16", ""},
    {15, 4, 2, "2. 226", "10", ""},
    {16, 4, 1, "1. 144", "16", ""},
    {17, 4, 3, "3. многофункциональное электронное устройство для работы с информацией;", "", ""},
    {18, 5, 2, "2. тактовый частоты процессора;", "", ""},
    {19, 5, 2, "2. количество тактов, выполняемых процессором в единицу времени;", "", ""},
    {20, 5, 4, "4. хранение программ начальной загрузки компьютера и тестирование его узлов;", "", ""},
    {21, 4, 3, "3. магнитный диск;", "", ""},
    {22, 4, 1, "1. из оперативной памяти;", "", ""},
    {23, 4, 1, "1. элементарная информационная единица, содержащая последовательность байтов и имеющая уникальное имя;", "", ""},
    {24, 5, 4, "4. тип информации, содержащейся в файле;", "", ""},
    {25, 4, 2, "2. raskaz.txt;", "", ""},
    {26, 5, 3, "3. программная среда, определяющая интерфейс пользователя;", "", ""},
    {27, 5, 2, "2. драйверами;", "", ""},
    {28, 4, 1, "1. для аварийной загрузки операционной системы;", "", ""},
    {29, 5, 1, "1. программу для уплотнения информационного объема (сжатия) файлов;", "", ""},
    {30, 5, 3, "3. файл, упакованный с помощью архиватора;", "", ""},
    {31, 5, 2, "2. создаются людьми специально для нанесения ущерба ПК;", "", ""},
    {32, 5, 4, "4. маленький объем; способность к самостоятельному запуску и к созданию помех корректной работе компьютера;", "", ""},
    {33, 5, 1, "1. поражают загрузочные сектора дисков;", "", ""},
    {34, 5, 2, "2. поражают программы в начале их работы;", "", ""},
    {35, 4, 3, "3. создание изображений;", "", ""},
    {36, 5, 1, "1. точка экрана (пиксель);", "", ""},
    {37, 2, 2, "2. растровой графики.", "", ""},
    {38, 4, 1, "1. минимальный участок изображения, которому независимым образом можно задать цвет;", "", ""},
    {39, 4, 1, "1. устройство, управляющее работой монитора;", "", ""},
    {40, 4, 1, "1. электронное устройство для хранения двоичного кода изображения, выводимого на экран;", "", ""},
    {41, 5, 3, "3. описание последовательности действий, строгое исполнение которых приводит к решению поставленной задачи за конечное", "", "число шагов;"},
    {42, 5, 3, "3. его команды выполняются в порядке их естественного следования друг за другом независимо от каких-либо условий;", "", ""},
    {43, 5, 1, "1. он составлен так, что его выполнение предполагает многократное повторение одних и тех же действий;", "", ""},
    {44, 5, 2, "2. ход его выполнения зависит от истинности тех или иных условий;", "", ""},
    {45, 5, 1, "1. результативность;", "", ""},
    {46, 5, 4, "4. массовость;", "", ""},
    {47, 5, 2, "2. программой;", "", ""},
    {48, 4, 1, "1. создания, редактирования и форматирования текстовой информации;", "", ""},
    {49, 4, 1, "1. \"слово\";", "", ""},
    {50, 4, 2, "2. создание, редактирование, сохранение и печать текстов;", "", ""},
    {51, 4, 1, "1. печать текста;", "", ""},
    {52, 5, 3, "3. найти РОБ заменить на РАБ;", "", ""},
    {53, 4, 3, "3. Поля, ориентация;", "", ""},
    {54, 4, 1, "1. в виде файла;", "", ""},
    {55, 4, 1, "1. структурированный текст, в котором могут осуществляться переходы по выделенным меткам;", "", ""},
    {56, 4, 3, "3. имя файла;", "", ""},
    {57, 4, 3, "3. компьютерная сеть;", "", ""},
    {58, 5, 3, "3. локальной компьютерной сетью;", "", ""},
    {59, 4, 4, "4. совокупность локальных сетей и компьютеров, расположенных на больших расстояниях и соединенные в единую систему.", "", ""},
    {60, 5, 1, "1. IP-адрес;", "", ""},
};

// Names a row in test output instead of dumping its bytes.
void PrintTo(const KeyRow& row, std::ostream* out)
{
    *out << "question " << row.question;
}

// Takes one KeyRow per test instance, so a wrong key in one question is reported on its own and
// the other rows still run.
class KeyTable : public testing::TestWithParam<KeyRow> {};

// Compares the key from two sides: the stored KeyedOption with the texts at that position, and the
// answer IsKeyed gives for each position. Either could drift without the other, for instance if
// options were reordered and the key left as it was.
TEST_P(KeyTable, QuestionHasItsOptionCountAndKeyedOption)
{
    const KeyRow& row = GetParam();
    const Question& question = GetQuestion(row.question);
    // This check and the next one stop the test on failure, because the index below relies on
    // them: with 5 options and key 5 it reads element 4, the last one, while a shorter list would
    // be read past its end.
    ASSERT_EQ(OptionCount(row.question), row.optionCount);
    ASSERT_EQ(question.KeyedOption, row.keyed);
    const AnswerOption& keyed = question.Options[static_cast<std::size_t>(row.keyed - 1)];
    EXPECT_EQ(keyed.Caption, row.caption);
    EXPECT_EQ(keyed.Subscript, row.subscript);
    EXPECT_EQ(keyed.SecondLine, row.secondLine);
    // Runs over the wrong positions too, so an IsKeyed that accepts a second option fails here
    // even when it accepts the right one.
    for (int j = 1; j <= row.optionCount; ++j)
        EXPECT_EQ(IsKeyed(row.question, j), j == row.keyed) << "option " << j;
}

// Turns each row of kKey into its own test. These run under the suite name AllQuestions/KeyTable,
// apart from the plain KeyTable test below.
INSTANTIATE_TEST_SUITE_P(AllQuestions, KeyTable, testing::ValuesIn(kKey),
                         [](const testing::TestParamInfo<KeyRow>& info) {
                             // The suffix must be unique and made of letters, digits or
                             // underscores for GoogleTest to accept it. Row 37 becomes Question37,
                             // which can be picked out with a test filter.
                             return "Question" + std::to_string(info.param.question);
                         });

// A row missing from the table would simply produce no parameterised test and so no failure; this
// test makes such a gap visible. Length 60 together with question q in row q - 1 excludes gaps,
// duplicates and swaps at once.
TEST(KeyTable, CoversEveryQuestionOnceInOrder)
{
    // Must stop the test when it fails, since the loop reads kKey up to index 59.
    ASSERT_EQ(std::size(kKey), static_cast<std::size_t>(kQuestions));
    for (int q = 1; q <= kQuestions; ++q)
        EXPECT_EQ(kKey[q - 1].question, q);
}

// ---- Shape of the bank ------------------------------------------------------------

TEST(QuestionBank, HoldsSixtyQuestionsNumberedInOrder)
{
    // Checked first because the loop asks for questions 1 to 60 and a smaller bank would not have
    // them.
    ASSERT_EQ(QuestionCount(), kQuestions);
    for (int q = 1; q <= kQuestions; ++q)
        EXPECT_EQ(GetQuestion(q).Number, q);
}

// Derives the expected count from a list of exceptions instead of the key table, which gives a
// second, independent statement of the same shape.
TEST(QuestionBank, OptionCountsAreFiveExceptTheFourOptionQuestionsAndQuestion37)
{
    const std::set<int> fourOptions = {7, 8, 11, 12, 15, 16, 17, 21, 22, 23, 25, 28, 35,
                                       38, 39, 40, 48, 49, 50, 51, 53, 54, 55, 56, 57, 59};
    int total = 0;
    for (int q = 1; q <= kQuestions; ++q) {
        // Question 37 is tested first, then the four-option set; what remains has five. That makes
        // 1 question with 2 options, 26 with 4 and 33 with 5.
        const int expected = q == 37 ? 2 : fourOptions.count(q) ? 4 : 5;
        EXPECT_EQ(OptionCount(q), expected) << "question " << q;
        total += OptionCount(q);
    }
    // The sum follows from those groups: 2 + 26*4 + 33*5 = 2 + 104 + 165 = 271.
    EXPECT_EQ(total, 271);
}

// Guards the distribution of right answers over the positions; the five counts add up to 60.
// Moving one key from position 1 to 2 would give 18 and 18 and fail, even if the key table had
// been edited to match.
TEST(QuestionBank, KeyedPositionsSpreadNineteenSeventeenFourteenSevenThree)
{
    // Indexing a map creates a missing entry as zero, so the increment needs no setup. Comparing
    // whole maps also catches a key at a position outside 1..5, which would appear as an extra
    // entry.
    std::map<int, int> questionsKeyedAt;
    for (int q = 1; q <= kQuestions; ++q)
        ++questionsKeyedAt[GetQuestion(q).KeyedOption];
    const std::map<int, int> expected = {{1, 19}, {2, 17}, {3, 14}, {4, 7}, {5, 3}};
    EXPECT_EQ(questionsKeyedAt, expected);
}

// Only the number of lines is fixed here; their wording is compared in the exact-text test. A
// question absent from the map is expected to have one line.
TEST(QuestionBank, StemsHaveOneLineExceptQuestions7_46_58With2And52With4)
{
    const std::map<int, std::size_t> longer = {{7, 2}, {46, 2}, {58, 2}, {52, 4}};
    for (int q = 1; q <= kQuestions; ++q) {
        const auto it = longer.find(q);
        EXPECT_EQ(GetQuestion(q).StemLines.size(), it == longer.end() ? 1u : it->second) << "question " << q;
    }
}

// Counts the hits per question, so zero keyed options fails as well as two. The comparison inside
// the loop sees only positions that IsKeyed accepts and would stay silent if there were none.
TEST(QuestionBank, ExactlyTheKeyedOptionOfEachQuestionIsKeyed)
{
    for (int q = 1; q <= kQuestions; ++q) {
        int keyed = 0;
        for (int j = 1; j <= OptionCount(q); ++j) {
            if (IsKeyed(q, j)) {
                ++keyed;
                EXPECT_EQ(j, GetQuestion(q).KeyedOption) << "question " << q;
            }
        }
        EXPECT_EQ(keyed, 1) << "question " << q;
    }
}

// ---- Answer patterns -----------------------------------------------------------------

int CreditsFor(int (*choice)(int question))
{
    // Gives the number of questions a fixed answering strategy gets right. The strategy is a plain
    // function pointer, so a lambda passed here must not capture anything.
    int credits = 0;
    for (int q = 1; q <= kQuestions; ++q) {
        const int j = choice(q);
        // The range test comes before IsKeyed because a strategy may name a position the question
        // lacks: choosing 5 on a four-option question earns nothing and does not reach IsKeyed.
        if (j >= 1 && j <= OptionCount(q) && IsKeyed(q, j))
            ++credits;
    }
    return credits;
}

// Has to agree with the count for position 1 in the spread of keyed positions, since every
// question has a first option.
TEST(AnswerPatterns, FirstOptionEverywhereEarnsNineteen)
{
    EXPECT_EQ(CreditsFor([](int) { return 1; }), 19);
}

// The last position varies with the question: 5 in questions 1, 10 and 14, 4 in 12 and 59, and 2
// in 37. The list is compared besides the total so that one question gained and another lost
// cannot cancel out.
TEST(AnswerPatterns, LastOptionEverywhereEarnsSixOnQuestions1_10_12_14_37_59)
{
    EXPECT_EQ(CreditsFor([](int q) { return OptionCount(q); }), 6);
    std::vector<int> keyedLast;
    for (int q = 1; q <= kQuestions; ++q)
        if (IsKeyed(q, OptionCount(q)))
            keyedLast.push_back(q);
    EXPECT_EQ(keyedLast, (std::vector<int>{1, 10, 12, 14, 37, 59}));
}

// Relies on the range test in CreditsFor to skip the four-option questions and question 37; the
// three credits are questions 1, 10 and 14.
TEST(AnswerPatterns, OptionFiveWhereverItExistsEarnsThree)
{
    EXPECT_EQ(CreditsFor([](int) { return 5; }), 3);
}

// Questions in a group show the same options, so repeating one answer across the group must not
// pay twice. Questions 1, 3 and 4, for example, are keyed at 5, 4 and 3.
TEST(AnswerPatterns, SharedListsCreditOneChoiceOnAtMostOneQuestion)
{
    const std::vector<std::vector<int>> groups = {{1, 3, 4}, {5, 6}, {33, 34}, {42, 43, 44}};
    for (const auto& group : groups) {
        // Five is a valid bound for every group listed, as each of these questions has five
        // options.
        for (int j = 1; j <= 5; ++j) {
            const auto credited = std::count_if(group.begin(), group.end(), [j](int q) { return IsKeyed(q, j); });
            // At most one, not exactly one: in the group of questions 1, 3 and 4 the positions 1
            // and 2 are keyed nowhere and count zero.
            EXPECT_LE(credited, 1) << "group of question " << group.front() << ", option " << j;
        }
    }
}

// ---- Captions ------------------------------------------------------------------------

TEST(Captions, EveryCaptionStartsWithItsPosition)
{
    for (int q = 1; q <= kQuestions; ++q) {
        for (int j = 1; j <= OptionCount(q); ++j) {
            const std::string prefix = std::to_string(j) + ". ";
            const std::string_view caption = GetQuestion(q).Options[static_cast<std::size_t>(j - 1)].Caption;
            // Ties the printed number to the place in the list, so reordering options without
            // renumbering the captions fails.
            EXPECT_TRUE(caption.starts_with(prefix)) << Where(q, "option", j) << ": " << caption;
            // The prefix alone would pass the check above, so a caption such as "3. " with no
            // wording after it is caught here.
            EXPECT_GT(caption.size(), prefix.size()) << Where(q, "option", j);
        }
    }
}

// How an option closes: a semicolon on all but the last, a full stop on the last,
// with the exceptions the bank carries.
std::string_view ExpectedClosing(int q, int j, int count)
{
    // The tests run from particular to general and the first match wins. These questions have
    // units or numbers as options and carry no closing mark; the empty result still has a use,
    // since the caller then checks that the last character is not a mark.
    if (q == 11 || q == 12 || (q >= 13 && q <= 16))
        return "";
    // Only the first option, "1. books\raskaz;.", ends with both marks; the rest of question 25
    // falls through to the general rule.
    if (q == 25 && j == 1)
        return ";.";
    // Here the last option closes with a semicolon too, so j is not looked at.
    if (q == 48 || q == 51 || q == 52)
        return ";";
    // The blank after the full stop belongs to the stored text of the last option and is also
    // counted by the test on trailing blanks.
    if (q == 57 && j == count)
        return ". ";
    if (q == 58 && j == count)
        return "?";
    return j == count ? "." : ";";
}

// Looks at a single byte, which is enough in UTF-8: the bytes of a Cyrillic letter are all 0x80 or
// above and cannot equal one of these ASCII marks. The blank is included so that a stray trailing
// one counts as a closing mark.
bool IsClosingMark(char c)
{
    return std::string_view(";.,:?! ").find(c) != std::string_view::npos;
}

// Each text must end with exactly the expected mark: the suffix has to match and the character
// before it must not be another mark. An ending of ";;" would satisfy the first condition and fail
// the second.
TEST(Captions, FollowThePunctuationConventionAndItsExceptions)
{
    for (int q = 1; q <= kQuestions; ++q) {
        const int count = OptionCount(q);
        for (int j = 1; j <= count; ++j) {
            const AnswerOption& option = GetQuestion(q).Options[static_cast<std::size_t>(j - 1)];
            std::string_view text = option.Caption;
            if (!option.SecondLine.empty()) {
                // The second line carries the closing mark; the caption runs on into it.
                EXPECT_FALSE(IsClosingMark(option.Caption.back())) << Where(q, "option", j);
                // From here on the check applies to the line that ends the option, such as "число
                // шагов;" for option 3 of question 41.
                text = option.SecondLine;
            }
            const std::string_view closing = ExpectedClosing(q, j, count);
            SCOPED_TRACE(Where(q, "option", j) + ": \"" + std::string(text) + "\"");
            // Stops the test before the last check, whose index size - closing - 1 would wrap
            // around if the text were no longer than its closing mark.
            ASSERT_GT(text.size(), closing.size());
            EXPECT_TRUE(text.ends_with(closing)) << "expected to end with \"" << closing << "\"";
            EXPECT_FALSE(IsClosingMark(text[text.size() - closing.size() - 1]));
        }
    }
}

// The caption without its position and closing mark: what the pupil compares.
std::string_view Wording(std::string_view caption)
{
    // Three bytes are the digit, the full stop and the blank, which holds while positions have one
    // digit. The minimum keeps a shorter caption from being cut past its end.
    caption.remove_prefix(std::min<std::size_t>(3, caption.size()));
    // Strips repeatedly, so both ";." and ". " go completely: "4. адаптеры. " becomes "адаптеры".
    while (!caption.empty() && IsClosingMark(caption.back()))
        caption.remove_suffix(1);
    return caption;
}

// Compares options by wording, since their differing positions would make any two captions
// unequal.
TEST(Captions, NoTwoOptionsOfAQuestionAreAlike)
{
    for (int q = 1; q <= kQuestions; ++q) {
        std::set<std::string> seen;
        for (const AnswerOption& option : GetQuestion(q).Options) {
            // Subscript and second line belong to the comparison: the options of question 16 are
            // all 144 and differ only in the subscripts 16, 10, 8 and 6. The bar keeps the parts
            // apart, so text moved from one part to the next does not look the same.
            const std::string wording = std::string(Wording(option.Caption)) + "|" + std::string(option.Subscript) +
                                        "|" + std::string(option.SecondLine);
            // insert reports false in second when the wording is already in the set, which is the
            // duplicate.
            EXPECT_TRUE(seen.insert(wording).second) << "question " << q << " repeats " << option.Caption;
        }
    }
}

// Works the right answer out from the meaning of the units instead of trusting the stored key, and
// requires the other sequences to be out of order so that the question has a single answer.
TEST(Captions, OnlyTheKeyedSequenceOfQuestion12RisesInOrder)
{
    const std::map<std::string_view, int> rank = {{"байт", 0}, {"килобайт", 1}, {"мегабайт", 2}, {"гигабайт", 3}};
    for (int j = 1; j <= OptionCount(12); ++j) {
        std::string_view units = Wording(GetQuestion(12).Options[static_cast<std::size_t>(j - 1)].Caption);
        std::vector<int> ranks;
        while (!units.empty()) {
            const std::size_t comma = units.find(", ");
            // With no comma left, find gives npos and substr takes the whole remainder, so the
            // last unit needs no separate handling.
            const std::string_view unit = units.substr(0, comma);
            // An unknown or misspelt unit stops the test here; rank.at would otherwise throw.
            ASSERT_TRUE(rank.count(unit)) << "option " << j << ": " << unit;
            ranks.push_back(rank.at(unit));
            // Skips the comma and its blank, two bytes, or empties the view after the last unit to
            // end the loop.
            units = comma == std::string_view::npos ? std::string_view() : units.substr(comma + 2);
        }
        EXPECT_EQ(ranks.size(), 4u) << "option " << j;
        // is_sorted accepts equal neighbours, so the set size is needed to rule out a repeated
        // unit: ranks 0, 1, 1, 3 are sorted but leave only three distinct values. The keyed option
        // gives 0, 1, 2, 3.
        EXPECT_EQ(std::is_sorted(ranks.begin(), ranks.end()) && std::set<int>(ranks.begin(), ranks.end()).size() == 4,
                  IsKeyed(12, j))
            << "option " << j;
    }
}

// ---- Exact texts ---------------------------------------------------------------------

struct StemRow {
    int question;
    // One entry per displayed line, so where a stem breaks is part of what is compared.
    std::vector<std::string_view> lines;
};

// The texts repeat the bank exactly, including trailing and double blanks and misspellings;
// tidying one here makes the comparison fail. The table is built on the first call and the same
// object is returned afterwards.
const std::vector<StemRow>& Stems()
{
    static const std::vector<StemRow> stems = {
        {1, {"Информацию, изложенную на доступном для получателя языке называют:"}},
        {2, {"Информацию, не зависящую от личного мнения или суждения, называют:"}},
        {3, {"Информацию, отражающую истинное положение вещей, называют:"}},
        {4, {"Информацию, существенную и важную в настоящий момент, называют:"}},
        {5, {"Сигнал называют аналоговым, если"}},
        {6, {"Сигнал называют дискретным, если"}},
        {7, {"Преобразование непрерывных изображений и звука в набор ", "дискретных значений в форме кодов называют -"}},
        {8, {"Во внутренней памяти компьютера представление информации"}},
        {9, {"К формальным языкам можно отнести:"}},
        {10, {"Основное отличие формальных языков от естественных:"}},
        {11, {"За единицу количества информации принимается:"}},
        {12, {"В какой из последовательностей единицы измерения указаны в порядке возрастания "}},
        {13, {"Двоичное число 10001 соответствует десятичному числу"}},
        {14, {"Число 24 соответствует числу"}},
        {15, {"Какое число лишнее:"}},
        {16, {"Укажите самое большое число:"}},
        {17, {"Компьютер это -"}},
        {18, {"Производительность работы компьютера (быстрота выполнения операций) зависит от:"}},
        {19, {"Тактовая частота процессора - это:"}},
        {20, {"Постоянное запоминающее устройство служит для: "}},
        {21, {"Для долговременного хранения информации служит:"}},
        {22, {"При отключении компьютера информация стирается:"}},
        {23, {"Файл - это:"}},
        {24, {"Расширение файла, как правило, характеризует:"}},
        {25, {"Полный путь файлу: c:\\books\\raskaz.txt. Каково имя файла?"}},
        {26, {"Операционная система это - "}},
        {27, {"Программы сопряжения устройств компьютера называются:"}},
        {28, {"Системная дискета необходима для:"}},
        {29, {"Программой архиватором называют:"}},
        {30, {"Сжатый файл представляет собой:"}},
        {31, {"Компьютерные вирусы:"}},
        {32, {"Отличительными особенностями компьютерного вируса являются:"}},
        {33, {"Загрузочные вирусы характеризуются тем, что:"}},
        {34, {"Файловый вирус:"}},
        {35, {"Одной из основных функций графического редактора является:"}},
        {36, {"Элементарным объектом, используемым в растровом графическом редакторе, является:"}},
        {37, {"Деформация изображения при изменении размера рисунка - один из недостатков:"}},
        {38, {"Пиксель на экране монитора представляет собой:"}},
        {39, {"Видеоадаптер - это:"}},
        {40, {"Видеопамять - это:"}},
        {41, {"Алгоритм - это"}},
        {42, {"Алгоритм называется линейным, если"}},
        {43, {"Алгоритм называется циклическим, если"}},
        {44, {"Алгоритм включает в себя ветвление, если"}},
        {45, {"Свойством алгоритма является:"}},
        {46,
         {"Свойство алгоритма, заключающиеся в том, что один и тот же алгоритм можно  использовать с разными исходными",
          "данными, называется"}},
        {47, {"Алгоритм, записанный на \"понятном\" компьютеру языке программирования, называется"}},
        {48, {"Текстовый редактор - программа, предназначенная для"}},
        {49, {"В ряду \"символ\" - ... - \"строка\" - \"фрагмент текста\" пропущено:"}},
        {50, {"К числу основных функций текстового редактора относятся:"}},
        {51, {"Какая операция не применяется для редактирования текста:"}},
        {52,
         {"В текстовом редакторе набран текст:",
          "В НЕМ ПРОСТО НАХОДЯТСЯ ПРОЦЕДУРЫ ОБРОБОТКИ ДАТЫ И ВРЕМЕНИ ДНЯ,АНАЛИЗА СОСТОЯНИЯ",
          "МАГНИТНЫХ ДИСКОВ, СРЕДСТВА РОБОТЫ СО СПРАВОЧНИКАМИ И ОТДЕЛЬНЫМИ ФАЙЛАМИ.",
          "Команда \"Найти и заменить все\" для исправления всех ошибок может иметь вид:"}},
        {53, {"В текстовом редакторе при задании параметров страницы устанавливаются:"}},
        {54, {"Текст, набранный в тестовом редакторе, храниться на внешнем запоминающем устройстве:"}},
        {55, {"Гипертекст - это"}},
        {56, {"При открытии документа с диска пользователь должен указать:"}},
        {57, {"Комплекс аппаратных и программных средств, позволяющих компьютерам обмениваться данными:"}},
        {58,
         {"Группа компьютеров, связанных каналами передачи информации и находящихся в пределах территории, ограниченной",
          "небольшими размерами: комнаты, здания, предприятия, называется:"}},
        {59, {"Глобальная компьютерная сеть - это:"}},
        {60, {"Компьютер, подключенный к Интернет, обязательно имеет:"}},
    };
    return stems;
}

// A byte-for-byte comparison, stricter than the shape tests: a lost trailing blank on the first
// line of question 7 shows up here.
TEST(ExactTexts, StemsReadLetterForLetter)
{
    ASSERT_EQ(Stems().size(), static_cast<std::size_t>(kQuestions));
    for (const StemRow& row : Stems()) {
        const auto& lines = GetQuestion(row.question).StemLines;
        // Ends the test on a mismatch because the loop uses one index for both lists.
        ASSERT_EQ(lines.size(), row.lines.size()) << "question " << row.question;
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].Text, row.lines[i]) << "question " << row.question << " line " << i + 1;
    }
}

// The two defaults let a row give only what an option has: {"1. 11", "10"} sets a subscript, while
// option 3 of question 41 passes an empty subscript to reach the second line.
struct OptionText {
    std::string_view caption;
    std::string_view subscript = {};
    std::string_view secondLine = {};
};

struct OptionListRow {
    int question;
    std::vector<OptionText> options;
};

// Holds selected lists, not the whole bank. Of the questions that share a list only the first of
// each group appears (1, 5, 33 and 42); the test on sharing questions carries the result over to
// the others, so a group's first question must stay in this table.
const std::vector<OptionListRow>& SpelledOutLists()
{
    static const std::vector<OptionListRow> lists = {
        {1, {{"1. полной;"}, {"2. полезной;"}, {"3. актуальной;"}, {"4. достоверной;"}, {"5. понятной."}}},
        {5,
         {{"1. он может принимать конечное число конкретных значений;"},
          {"2. он непрерывно изменяется по амплитуде во времени;"},
          {"3. он несет текстовую информацию;"},
          {"4. он несет какую-либо информацию;"},
          {"5. это цифровой сигнал."}}},
        {7, {{"1. кодированием;"}, {"2. дискретизацией;"}, {"3. декодированием;"}, {"4. информатизацией."}}},
        {13, {{"1. 11", "10"}, {"2. 17", "10"}, {"3. 256", "10"}, {"4. 1001", "10"}, {"5. 10001", "10"}}},
        {14, {{"1. 10110", "16"}, {"2. 20", "16"}, {"3. 76", "16"}, {"4. BF", "16"}, {"5. 14", "16"}}},
        {15, {{"1. FF", "16"}, {"2. 226", "10"}, {"3. 377", "8"}, {"4. 11111111", "2"}}},
        {16, {{"1. 144", "16"}, {"2. 144", "10"}, {"3. 144", "8"}, {"4. 144", "6"}}},
        {25, {{"1. books\\raskaz;."}, {"2. raskaz.txt;"}, {"3. books\\raskaz.txt;"}, {"4. txt."}}},
        {33,
         {{"1. поражают загрузочные сектора дисков;"},
          {"2. поражают программы в начале их работы;"},
          {"3. запускаются при запуске компьютера;"},
          {"4. изменяют весь код заражаемого файла;"},
          {"5. всегда меняют начало и длину файла."}}},
        {37, {{"1. векторной графики;"}, {"2. растровой графики."}}},
        {41,
         {{"1. правила выполнения определенных действий;"},
          {"2. ориентированный граф, указывающий порядок выполнения некоторого набора команд;"},
          {"3. описание последовательности действий, строгое исполнение которых приводит к решению поставленной "
           "задачи за конечное",
           "", "число шагов;"},
          {"4. набор команд для компьютера;"},
          {"5. протокол вычислительной сети."}}},
        {42,
         {{"1. он составлен так, что его выполнение предполагает многократное повторение одних и тех же действий;"},
          {"2. ход его выполнения зависит от истинности тех или иных условий;"},
          {"3. его команды выполняются в порядке их естественного следования друг за другом независимо от "
           "каких-либо условий;"},
          {"4. он представим в табличной форме;"},
          {"5. он включает в себя вспомогательный алгоритм."}}},
        {46,
         {{"1. дискретность;"},
          {"2. детерминированность;"},
          {"3. конечность;"},
          {"4. массовость;"},
          {"5. результативность."}}},
        {49, {{"1. \"слово\";"}, {"2. \"абзац\";"}, {"3. \"страница\";"}, {"4. \"текст\"."}}},
        {52,
         {{"1. найти Р заменить на РА;"},
          {"2. найти РО заменить на РА;"},
          {"3. найти РОБ заменить на РАБ;"},
          {"4. найти БРОБ заменить на БРАБ;"},
          {"5. найти БРОБО заменить на БРАБО;"}}},
        {57, {{"1. интерфейс;"}, {"2. магистраль;"}, {"3. компьютерная сеть;"}, {"4. адаптеры. "}}},
        {58,
         {{"1. глобальной компьютерной сетью;"},
          {"2. информационной системой с гиперсвязями;"},
          {"3. локальной компьютерной сетью;"},
          {"4. электронной почтой;"},
          {"5. региональной компьютерной сетью?"}}},
    };
    return lists;
}

// Covers wrong options as well as right ones, whereas the key table fixes only the text of the
// keyed option.
TEST(ExactTexts, SpelledOutOptionListsReadLetterForLetter)
{
    for (const OptionListRow& row : SpelledOutLists()) {
        const auto& options = GetQuestion(row.question).Options;
        ASSERT_EQ(options.size(), row.options.size()) << "question " << row.question;
        for (std::size_t i = 0; i < options.size(); ++i) {
            SCOPED_TRACE(Where(row.question, "option", static_cast<int>(i) + 1));
            EXPECT_EQ(options[i].Caption, row.options[i].caption);
            EXPECT_EQ(options[i].Subscript, row.options[i].subscript);
            EXPECT_EQ(options[i].SecondLine, row.options[i].secondLine);
        }
    }
}

// Compares each member with the first of its group, part by part. Together with the spelled-out
// lists this also fixes the texts of questions 3, 4, 6, 34, 43 and 44.
TEST(ExactTexts, SharingQuestionsShowTheSameList)
{
    const std::vector<std::vector<int>> groups = {{1, 3, 4}, {5, 6}, {33, 34}, {42, 43, 44}};
    for (const auto& group : groups) {
        const auto& first = GetQuestion(group.front()).Options;
        for (int q : group) {
            const auto& options = GetQuestion(q).Options;
            ASSERT_EQ(options.size(), first.size()) << "question " << q;
            for (std::size_t i = 0; i < options.size(); ++i) {
                EXPECT_EQ(options[i].Caption, first[i].Caption) << "question " << q;
                EXPECT_EQ(options[i].Subscript, first[i].Subscript) << "question " << q;
                EXPECT_EQ(options[i].SecondLine, first[i].SecondLine) << "question " << q;
            }
        }
    }
}

// Every text of the bank, named by where it stands.
struct BankText {
    // An owned string, because the name is put together on the fly; the text beside it is only a
    // view into the bank.
    std::string where;
    std::string_view text;
};

// Collects in a fixed order: by question, stem lines before options. The tests that compare lists
// of names depend on that order.
std::vector<BankText> AllTexts()
{
    std::vector<BankText> texts;
    for (int q = 1; q <= kQuestions; ++q) {
        const Question& question = GetQuestion(q);
        for (std::size_t i = 0; i < question.StemLines.size(); ++i) {
            const std::string where = Where(q, "stem", static_cast<int>(i) + 1);
            texts.push_back({where, question.StemLines[i].Text});
            // Empty parts are added like the rest, so a predicate run over this list has to give a
            // sensible answer for empty text.
            texts.push_back({where + " subscript", question.StemLines[i].Subscript});
            texts.push_back({where + " subscript word", question.StemLines[i].SubscriptAfter});
        }
        for (std::size_t i = 0; i < question.Options.size(); ++i) {
            const std::string where = Where(q, "option", static_cast<int>(i) + 1);
            texts.push_back({where, question.Options[i].Caption});
            texts.push_back({where + " subscript", question.Options[i].Subscript});
            texts.push_back({where + " second line", question.Options[i].SecondLine});
        }
    }
    return texts;
}

// Returns names instead of a count, so a failing comparison shows which texts differ. The
// predicate is a function pointer and cannot capture.
std::vector<std::string> WhereTextsMatch(bool (*matches)(std::string_view))
{
    std::vector<std::string> found;
    for (const BankText& text : AllTexts())
        if (matches(text.text))
            found.push_back(text.where);
    return found;
}

// Trailing blanks are invisible in most editors, so the places that have them are listed; one
// added or removed elsewhere fails too. An empty part does not match, as it has no last character.
TEST(ExactTexts, FiveTextsEndWithABlank)
{
    EXPECT_EQ(WhereTextsMatch([](std::string_view text) { return text.ends_with(' '); }),
              (std::vector<std::string>{"question 7 stem 1", "question 12 stem 1", "question 20 stem 1",
                                        "question 26 stem 1", "question 57 option 4"}));
}

TEST(ExactTexts, OnlyTheStemOfQuestion46HasADoubleBlank)
{
    EXPECT_EQ(WhereTextsMatch([](std::string_view text) { return text.find("  ") != std::string_view::npos; }),
              (std::vector<std::string>{"question 46 stem 1"}));
    // Fixes where in the stem the double blank stands, which the search above leaves open.
    EXPECT_NE(GetQuestion(46).StemLines[0].Text.find("можно  использовать"), std::string_view::npos);
}

TEST(ExactTexts, NoTextBeginsWithABlank)
{
    EXPECT_EQ(WhereTextsMatch([](std::string_view text) { return text.starts_with(' '); }),
              std::vector<std::string>{});
}

// A stem subscript is given together with the word it follows, so the two fields must be both
// empty or both meaningful.
TEST(Subscripts, StemSubscriptsOnlyOnQuestions13And14AfterTheirNumbers)
{
    for (int q = 1; q <= kQuestions; ++q) {
        for (const exam::StemLine& line : GetQuestion(q).StemLines) {
            if (q == 13 || q == 14)
                continue;
            EXPECT_TRUE(line.Subscript.empty()) << "question " << q;
            EXPECT_TRUE(line.SubscriptAfter.empty()) << "question " << q;
        }
    }
    const exam::StemLine& binary = GetQuestion(13).StemLines[0];
    EXPECT_EQ(binary.Subscript, "2");
    EXPECT_EQ(binary.SubscriptAfter, "10001");
    // The word has to occur in the stem with a blank on either side, so that it stands alone and
    // is not found as part of a longer number.
    EXPECT_NE(binary.Text.find(" 10001 "), std::string_view::npos);
    const exam::StemLine& octal = GetQuestion(14).StemLines[0];
    EXPECT_EQ(octal.Subscript, "8");
    EXPECT_EQ(octal.SubscriptAfter, "24");
    EXPECT_NE(octal.Text.find(" 24 "), std::string_view::npos);
}

// One equality covers both directions: a missing subscript in questions 13 to 16 fails, and so
// does an unexpected one elsewhere.
TEST(Subscripts, EveryOptionOfQuestions13To16HasOneAndNoOtherOptionHas)
{
    for (int q = 1; q <= kQuestions; ++q) {
        const bool numberQuestion = q >= 13 && q <= 16;
        for (int j = 1; j <= OptionCount(q); ++j)
            EXPECT_EQ(GetQuestion(q).Options[static_cast<std::size_t>(j - 1)].Subscript.empty(), !numberQuestion)
                << Where(q, "option", j);
    }
}

// Collects the names first, so an extra second line is reported by its place; index 2 below is
// option 3.
TEST(SecondLines, OnlyOption3OfQuestion41HasOne)
{
    std::vector<std::string> found;
    for (int q = 1; q <= kQuestions; ++q)
        for (int j = 1; j <= OptionCount(q); ++j)
            if (!GetQuestion(q).Options[static_cast<std::size_t>(j - 1)].SecondLine.empty())
                found.push_back(Where(q, "option", j));
    EXPECT_EQ(found, std::vector<std::string>{"question 41 option 3"});
    EXPECT_EQ(GetQuestion(41).Options[2].SecondLine, "число шагов;");
}

// ---- Encoding ------------------------------------------------------------------------

// True when the whole UTF-8 text has a Windows-1251 form.
bool ConvertsToCp1251(std::string_view text)
{
    // iconv_open takes the target encoding first and the source second.
    const iconv_t converter = iconv_open("CP1251", "UTF-8");
    // Failure is signalled by -1 cast to the handle type, not by null. It is reported as "does not
    // convert", so a system without this encoding fails the positive tests.
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;
    // A copy is needed because iconv takes a pointer to non-const input and moves that pointer
    // forward as it reads.
    std::string input(text);
    // Windows-1251 uses one byte per character and UTF-8 at least one, so the output cannot
    // outgrow the input. The extra byte keeps the buffer from being empty for an empty text.
    std::string output(input.size() + 1, '\0');
    char* in = input.data();
    char* out = output.data();
    std::size_t inLeft = input.size();
    std::size_t outLeft = output.size();
    const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    // Both conditions are needed for the whole text to count: no error reported, and no input
    // bytes left over.
    return result != static_cast<std::size_t>(-1) && inLeft == 0;
}

// Tests the helper itself, so that a converter that accepts everything cannot make the next test
// pass for nothing.
TEST(Encoding, ConverterRejectsWhatWindows1251Lacks)
{
    // Must hold before the rejections mean anything: if the converter could not be opened, the
    // helper would return false for every text and both checks below would pass.
    ASSERT_TRUE(ConvertsToCp1251("Вопрос 1: ёЁ \"\\"));
    EXPECT_FALSE(ConvertsToCp1251("中"));
    EXPECT_FALSE(ConvertsToCp1251("\xD0"));  // a cut UTF-8 sequence
}

TEST(Encoding, EveryTextConvertsToWindows1251)
{
    for (const BankText& text : AllTexts())
        EXPECT_TRUE(ConvertsToCp1251(text.text)) << text.where << ": " << text.text;
}

// Printable ASCII and the Russian alphabet only: no typographic quotes, dashes or
// non-breaking blanks, which Windows-1251 would carry but the exam never uses.
bool IsPlainRussianText(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Leaves out control characters and DEL. A tab or line break falls through to the two-byte
        // branch and is refused there, as its byte is not a valid lead byte.
        if (byte >= 0x20 && byte < 0x7F)
            continue;
        // A non-ASCII byte at the very end has no partner, so the text is cut in the middle of a
        // character.
        if (i + 1 >= text.size())
            return false;
        // Steps onto the second byte; the loop's own increment then moves past the pair.
        const auto next = static_cast<unsigned char>(text[++i]);
        // Joins five bits of the lead byte and six of the next. The letter "а" is D0 B0: 0x10
        // shifted by 6 is 0x400, plus 0x30 gives 0x430.
        const unsigned codePoint = ((byte & 0x1Fu) << 6) | (next & 0x3Fu);
        // The range 0x410 to 0x44F runs from "А" to "я"; "Ё" and "ё" lie outside it and are added
        // singly.
        const bool russian = (codePoint >= 0x410 && codePoint <= 0x44F) || codePoint == 0x401 || codePoint == 0x451;
        // The bit patterns have to be checked as well as the value. The bytes F0 90, the start of
        // a four-byte character, also compute to 0x410 and would pass for "А" without the test of
        // the lead byte.
        if ((byte & 0xE0u) != 0xC0u || (next & 0xC0u) != 0x80u || !russian)
            return false;
    }
    return true;
}

// Narrower than the conversion test: the two samples, angle quotes and a long dash, exist in
// Windows-1251 but must be refused. The quotes are two-byte characters that fail on their value,
// the dash is a three-byte one.
TEST(Encoding, TextsUseOnlyAsciiAndRussianLetters)
{
    EXPECT_FALSE(IsPlainRussianText("\u00AB\u0442\u0435\u043A\u0441\u0442\u00BB"));
    EXPECT_FALSE(IsPlainRussianText("\u0430 \u2014 \u0431"));
    for (const BankText& text : AllTexts())
        EXPECT_TRUE(IsPlainRussianText(text.text)) << text.where << ": " << text.text;
}

}  // namespace
