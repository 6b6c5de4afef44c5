// The few texts that must read exactly as they do: the answers the exam's own
// examples name, the pupil-facing misspellings a proofreader might be tempted to
// mend, blanks, quotes and backslashes, and where subscripts and second lines stand.
// Every other fixed text is held by the fingerprints of the key table.

#include "bank_texts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using bank_test::AllTexts;
using bank_test::BankText;
using bank_test::kQuestions;
using bank_test::OptionAt;
using bank_test::OptionCount;
using bank_test::Where;
using exam::GetQuestion;

// Looks a text up by the name AllTexts gave it, through a map built on the first call and kept for
// later ones. An unknown name yields a visible marker instead of an empty view, so a misspelt
// place in a table fails its test and can't pass for a text that is present but empty.
std::string_view TextAt(const std::string& where)
{
    static const std::map<std::string, std::string_view> texts = [] {
        std::map<std::string, std::string_view> byPlace;
        for (const BankText& text : AllTexts())
            byPlace.emplace(text.where, text.text);
        return byPlace;
    }();
    const auto it = texts.find(where);
    return it == texts.end() ? std::string_view("<no such text>") : it->second;
}

// One expectation: a place as AllTexts spells it, and the text wanted there. Whether that text is
// the whole or only a part depends on the test that reads the table.
struct LiteralRow {
    const char* where;
    std::string_view text;
};

// Each row must equal its text entirely, closing marks and trailing blanks included. A doubled
// backslash in these literals is a single one in the bank.
constexpr LiteralRow kWholeTexts[] = {
    {"question 1 option 5", "5. понятной."},
    {"question 37 option 1", "1. векторной графики;"},
    {"question 37 option 2", "2. растровой графики."},
    {"question 60 option 1", "1. IP-адрес;"},
    {"question 41 option 3 second line", "число шагов;"},
    {"question 25 option 1", "1. books\\raskaz;."},
    {"question 25 option 2", "2. raskaz.txt;"},
    {"question 49 option 1", "1. \"слово\";"},
    {"question 57 option 4", "4. адаптеры. "},
    {"question 58 option 5", "5. региональной компьютерной сетью?"},
    {"question 13 stem 1 subscript", "2"},
    {"question 13 stem 1 subscript word", "10001"},
    {"question 14 stem 1 subscript", "8"},
    {"question 14 stem 1 subscript word", "24"},
};

TEST(ExactTexts, AnswersAndMarksTheExamNamesReadLetterForLetter)
{
    for (const LiteralRow& row : kWholeTexts)
        EXPECT_EQ(TextAt(row.where), row.text) << row.where;
}

// Parts of texts that look like slips but are the exam's own wording.
constexpr LiteralRow kOddWording[] = {
    {"question 1 stem 1", "на доступном для получателя языке называют:"},
    {"question 10 option 5", "строгие правил грамматики"},
    {"question 18 option 2", "2. тактовый частоты"},
    {"question 20 option 4", "4. хранение программ"},
    {"question 25 stem 1", "Полный путь файлу: c:\\books\\raskaz.txt."},
    {"question 28 option 1", "1. для аварийной"},
    {"question 46 stem 1", "заключающиеся в том"},
    {"question 47 stem 1", "на \"понятном\" компьютеру"},
    {"question 52 stem 2", "ОБРОБОТКИ ДАТЫ И ВРЕМЕНИ ДНЯ,АНАЛИЗА"},
    {"question 52 stem 3", "СРЕДСТВА РОБОТЫ СО"},
    {"question 54 stem 1", "в тестовом редакторе, храниться"},
    {"question 59 option 4", "и соединенные в единую систему."},
    {"question 60 stem 1", "к Интернет,"},
};

// Only the quoted part is looked for, so the rest of the text is free to differ here. The marker
// for an unknown place contains none of these parts, so a wrong name fails as well.
TEST(ExactTexts, TheExamsOwnSlipsStay)
{
    for (const LiteralRow& row : kOddWording)
        EXPECT_NE(TextAt(row.where).find(row.text), std::string_view::npos) << row.where << ": " << TextAt(row.where);
}

// Runs the predicate over every text, empty ones included, and returns the places in bank order:
// stems before options within a question. Expected lists must follow that order, and since whole
// lists are compared, a missing place fails just like an extra one. The plain function pointer
// accepts only lambdas that capture nothing.
std::vector<std::string> WhereTextsMatch(bool (*matches)(std::string_view))
{
    std::vector<std::string> found;
    for (const BankText& text : AllTexts())
        if (matches(text.text))
            found.push_back(text.where);
    return found;
}

TEST(ExactTexts, FiveTextsEndWithABlank)
{
    EXPECT_EQ(WhereTextsMatch([](std::string_view text) { return text.ends_with(' '); }),
              (std::vector<std::string>{"question 7 stem 1", "question 12 stem 1", "question 20 stem 1",
                                        "question 26 stem 1", "question 57 option 4"}));
}

TEST(ExactTexts, OnlyTheStemOfQuestion46HasADoubleBlank)
{
    // The search also matches longer runs of blanks; the second check then pins down the spot,
    // with exactly two blanks between its words.
    EXPECT_EQ(WhereTextsMatch([](std::string_view text) { return text.find("  ") != std::string_view::npos; }),
              (std::vector<std::string>{"question 46 stem 1"}));
    EXPECT_NE(TextAt("question 46 stem 1").find("можно  использовать"), std::string_view::npos);
}

TEST(ExactTexts, NoTextBeginsWithABlank)
{
    EXPECT_EQ(WhereTextsMatch([](std::string_view text) { return text.starts_with(' '); }), std::vector<std::string>{});
}

TEST(ExactTexts, StraightQuotesOnlyInTheStemsOf47_49_52AndTheOptionsOf49)
{
    // The search covers second lines and subscripts too, so a quote added to one of those would
    // show up as an extra place.
    EXPECT_EQ(WhereTextsMatch([](std::string_view text) { return text.find('"') != std::string_view::npos; }),
              (std::vector<std::string>{"question 47 stem 1", "question 49 stem 1", "question 49 option 1",
                                        "question 49 option 2", "question 49 option 3", "question 49 option 4",
                                        "question 52 stem 4"}));
}

TEST(Subscripts, StemSubscriptsOnlyOnQuestions13And14AfterTheirNumbers)
{
    for (int q = 1; q <= kQuestions; ++q) {
        for (const exam::StemLine& line : GetQuestion(q).StemLines) {
            // These two are skipped because their subscripts are compared literally in
            // kWholeTexts, as "2" after "10001" and "8" after "24".
            if (q == 13 || q == 14)
                continue;
            EXPECT_TRUE(line.Subscript.empty()) << "question " << q;
            EXPECT_TRUE(line.SubscriptAfter.empty()) << "question " << q;
        }
    }
    // The subscript belongs after this number, so the number has to occur in the stem; the blanks
    // around it make sure it stands alone and is not part of a longer one.
    EXPECT_NE(GetQuestion(13).StemLines[0].Text.find(" 10001 "), std::string_view::npos);
    EXPECT_NE(GetQuestion(14).StemLines[0].Text.find(" 24 "), std::string_view::npos);
}

TEST(Subscripts, EveryOptionOfQuestions13To16HasOneAndNoOtherOptionHas)
{
    // Comparing for equality tests both directions at once: an option of questions 13 to 16
    // without a subscript fails, and so does an option elsewhere that has one.
    for (int q = 1; q <= kQuestions; ++q) {
        const bool numberQuestion = q >= 13 && q <= 16;
        for (int j = 1; j <= OptionCount(q); ++j)
            EXPECT_EQ(OptionAt(q, j).Subscript.empty(), !numberQuestion) << Where(q, "option", j);
    }
}

TEST(SecondLines, OnlyOption3OfQuestion41HasOne)
{
    // Places are collected first and compared once, so a failure shows the full list of options
    // with a second line, and losing the one on question 41 fails too.
    std::vector<std::string> found;
    for (int q = 1; q <= kQuestions; ++q)
        for (int j = 1; j <= OptionCount(q); ++j)
            if (!OptionAt(q, j).SecondLine.empty())
                found.push_back(Where(q, "option", j));
    EXPECT_EQ(found, std::vector<std::string>{"question 41 option 3"});
}

}  // namespace
