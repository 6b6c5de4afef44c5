// The key and the shape of the bank: sixty questions, their option counts, the
// keyed positions, and the fixed texts of each question held by a fingerprint.

#include "bank_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using bank_test::kQuestions;
using bank_test::OptionAt;
using bank_test::OptionCount;
using exam::GetQuestion;
using exam::IsKeyed;
using exam::QuestionCount;

// Checks the question bank against a hand-kept table and against totals stated separately from it.
// A parameterized test runs once per table row, comparing option count, key and fingerprint with
// the live bank, and prints a replacement row when only the fingerprint differs. Plain tests then
// prove that the table itself is complete and in order, which the row-driven test cannot notice.
// The remaining tests read the bank without the table: its shape, its shared option lists, and the
// score that fixed answering patterns earn. The tests share no mutable state, so they can run in
// any order.
struct KeyRow {
    int question;
    int optionCount;
    int keyed;
    std::uint64_t fixedTexts;  // FixedTextsFingerprint of the question
};

// The fingerprints hold the stems and keyed options letter for letter (the
// exam's misspellings, trailing blanks and quotes included) without a second copy
// of the texts here; a failing row names the question whose fixed text changed.
constexpr KeyRow kKey[] = {
    {1, 5, 5, 0xe6d4990f7e8c1e54},  {2, 5, 3, 0x468a89b17a6b9a06},  {3, 5, 4, 0xf3e3011db9a5e3fe},
    {4, 5, 3, 0xcaada1472169e682},  {5, 5, 2, 0x43dd13e5c2c48b42},  {6, 5, 1, 0xfb0303100aeeec97},
    {7, 4, 2, 0x44738738299f53e0},  {8, 4, 2, 0x4689af37e938176f},  {9, 5, 2, 0xfb8a72483647ed17},
    {10, 5, 5, 0x06a5c559c471929c}, {11, 4, 2, 0x99e93cdbf997783a}, {12, 4, 4, 0x21945af6e06f7151},
    {13, 5, 2, 0xb88bc2967fafe0fd}, {14, 5, 5, 0x763815c2045b1ceb}, {15, 4, 2, 0x4f3f290654f90ea8},
    {16, 4, 1, 0xf5ffaa8c29c9eb70}, {17, 4, 3, 0xf8150c3ac8e7a4a6}, {18, 5, 2, 0x56aff4fecf1dbd44},
    {19, 5, 2, 0x8510874e2802a2c6}, {20, 5, 4, 0x3f8d399f9c315d2d}, {21, 4, 3, 0x5a21223454709d77},
    {22, 4, 1, 0x23c42c8a9f757b7f}, {23, 4, 1, 0x7e0597b200d1c691}, {24, 5, 4, 0xda2353b61baa1c91},
    {25, 4, 2, 0x0c8660ad22c5d296}, {26, 5, 3, 0xd14765ccc64d7b50}, {27, 5, 2, 0x3c1bed320d6623dd},
    {28, 4, 1, 0x10272055a00ce225}, {29, 5, 1, 0x0f03d5b1b4a85693}, {30, 5, 3, 0x79d8c6a010833171},
    {31, 5, 2, 0x3f20a01d3ada1ac2}, {32, 5, 4, 0x5d2fc911d680b204}, {33, 5, 1, 0x54e221bd3a7b60d4},
    {34, 5, 2, 0xbea0b7e243502653}, {35, 4, 3, 0x5d48bbebd36c2fd3}, {36, 5, 1, 0x3ab6bf58288e872d},
    {37, 2, 2, 0x340a01c2bf8ccf13}, {38, 4, 1, 0x94fbced56356f721}, {39, 4, 1, 0x94c7fa9e03b96bcb},
    {40, 4, 1, 0xe57dddf0c8c734e2}, {41, 5, 3, 0xfe877ee9ea228f8b}, {42, 5, 3, 0xa3704e9f1142ee9a},
    {43, 5, 1, 0xaa2da7f2b87f05cc}, {44, 5, 2, 0x895bc9b4afa89113}, {45, 5, 1, 0xc5d18e39951362e5},
    {46, 5, 4, 0xb72f638356d723ab}, {47, 5, 2, 0x66039d39df97776a}, {48, 4, 1, 0x94e9e14c8944c077},
    {49, 4, 1, 0xc27058ed989a81db}, {50, 4, 2, 0x363eea5072508f50}, {51, 4, 1, 0xc8da864b7d95267d},
    {52, 5, 3, 0xdff9cb61c86cdb49}, {53, 4, 3, 0x8d4d7a23354fa786}, {54, 4, 1, 0xfe6858c06614346b},
    {55, 4, 1, 0x3d9a258e12bd9002}, {56, 4, 3, 0x5a4983a3c870db6c}, {57, 4, 3, 0xe0a4f6815f31fa50},
    {58, 5, 3, 0x579c634b114636dd}, {59, 4, 4, 0x5e3b07e6e10aa2ab}, {60, 5, 1, 0x270669552ca7d8af},
};

// Names a row in test output instead of dumping its fields.
void PrintTo(const KeyRow& row, std::ostream* out) { *out << "question " << row.question; }

// The row of kKey that the bank holds now, written as the table writes it: when a
// fixed text was changed on purpose, the failing test prints it ready to paste.
std::string RowInTheBank(int question)
{
    // The longest row for a two-digit question takes 31 characters and the terminator, so 64
    // leaves room.
    char row[64];
    // The padding to 16 digits keeps leading zeros, as in question 10's 0x06a5c559c471929c, so a
    // pasted row lines up with its neighbours. PRIx64 supplies the right length modifier where
    // uint64_t is a different type per platform.
    std::snprintf(row, sizeof row, "{%d, %d, %d, 0x%016" PRIx64 "},", question, OptionCount(question),
                  GetQuestion(question).KeyedOption, bank_test::FixedTextsFingerprint(question));
    return row;
}

// The TEST_P cases are reported under AllQuestions/KeyTable, the plain TESTs of the same name
// under KeyTable; a filter of KeyTable.* alone runs only the latter.
class KeyTable : public testing::TestWithParam<KeyRow> {};

TEST_P(KeyTable, QuestionHasItsOptionCountKeyedOptionAndFixedTexts)
{
    const KeyRow& row = GetParam();
    // Fatal, because the loop below asks about options up to the row's count and must not go past
    // those the bank has.
    ASSERT_EQ(OptionCount(row.question), row.optionCount);
    ASSERT_EQ(GetQuestion(row.question).KeyedOption, row.keyed);
    // Asks about the wrong options too, so a second keyed option fails here even when the expected
    // one is right.
    for (int j = 1; j <= row.optionCount; ++j)
        EXPECT_EQ(IsKeyed(row.question, j), j == row.keyed) << "option " << j;
    // The message is built only on failure. Count and key have already matched by then, so the
    // printed row differs from the old one in its fingerprint alone.
    EXPECT_EQ(bank_test::FixedTextsFingerprint(row.question), row.fixedTexts)
        << "a stem line or a fixed option of question " << row.question
        << " has changed. If the change is meant, its row in kKey becomes:\n    " << RowInTheBank(row.question);
}

INSTANTIATE_TEST_SUITE_P(AllQuestions, KeyTable, testing::ValuesIn(kKey),
                         [](const testing::TestParamInfo<KeyRow>& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs each name to be unique, so two rows must not share a question
                             // number.
                             return "Question" + std::to_string(info.param.question);
                         });

TEST(KeyTable, CoversEveryQuestionOnceInOrder)
{
    // Fatal, since a shorter table would make the loop read past its end.
    ASSERT_EQ(std::size(kKey), static_cast<std::size_t>(kQuestions));
    for (int q = 1; q <= kQuestions; ++q)
        EXPECT_EQ(kKey[q - 1].question, q);
}

TEST(KeyTable, FingerprintsTellEveryQuestionApart)
{
    // insert() reports false for a value already present, so of two equal fingerprints the later
    // row is the one named.
    std::set<std::uint64_t> seen;
    for (const KeyRow& row : kKey)
        EXPECT_TRUE(seen.insert(row.fixedTexts).second) << "question " << row.question;
}

// ---- Shape of the bank ------------------------------------------------------------

TEST(QuestionBank, HoldsSixtyQuestionsNumberedInOrder)
{
    // Must hold before the loop, which fetches questions by number up to kQuestions.
    ASSERT_EQ(QuestionCount(), kQuestions);
    for (int q = 1; q <= kQuestions; ++q)
        EXPECT_EQ(GetQuestion(q).Number, q);
}

TEST(QuestionBank, OptionCountsAreFiveExceptTheFourOptionQuestionsAndQuestion37)
{
    const std::set<int> fourOptions = {7,  8,  11, 12, 15, 16, 17, 21, 22, 23, 25, 28, 35,
                                       38, 39, 40, 48, 49, 50, 51, 53, 54, 55, 56, 57, 59};
    int total = 0;
    for (int q = 1; q <= kQuestions; ++q) {
        const int expected = q == 37 ? 2 : fourOptions.count(q) ? 4 : 5;
        EXPECT_EQ(OptionCount(q), expected) << "question " << q;
        total += OptionCount(q);
    }
    // One question of 2 options, 26 of 4 and 33 of 5: 2 + 104 + 165 = 271.
    EXPECT_EQ(total, 271);
}

TEST(QuestionBank, TheBanksOwnWrongOptionsAre128On37Questions)
{
    int questions = 0;
    int wrongOptions = 0;
    for (int q = 1; q <= kQuestions; ++q) {
        // Questions whose options are all fixed have no wrong option to count; 60 - 37 = 23 of
        // them are skipped here.
        if (bank_test::AllOptionsFixed(q))
            continue;
        ++questions;
        for (int j = 1; j <= OptionCount(q); ++j)
            wrongOptions += bank_test::IsFixedOption(q, j) ? 0 : 1;
    }
    EXPECT_EQ(questions, 37);
    EXPECT_EQ(wrongOptions, 128);
}

TEST(QuestionBank, KeyedPositionsSpreadNineteenSeventeenFourteenSevenThree)
{
    std::map<int, int> questionsKeyedAt;
    // A position seen for the first time starts at zero. One outside 1 to 5 would add an entry of
    // its own and make the maps unequal.
    for (int q = 1; q <= kQuestions; ++q)
        ++questionsKeyedAt[GetQuestion(q).KeyedOption];
    // The counts add up to the 60 questions, so moving one key changes two of them.
    const std::map<int, int> expected = {{1, 19}, {2, 17}, {3, 14}, {4, 7}, {5, 3}};
    EXPECT_EQ(questionsKeyedAt, expected);
}

TEST(QuestionBank, StemsHaveOneLineExceptQuestions7_46_58With2And52With4)
{
    const std::map<int, std::size_t> longer = {{7, 2}, {46, 2}, {58, 2}, {52, 4}};
    for (int q = 1; q <= kQuestions; ++q) {
        const auto it = longer.find(q);
        // The end() check comes first because only a question listed above has an entry to read.
        EXPECT_EQ(GetQuestion(q).StemLines.size(), it == longer.end() ? 1u : it->second) << "question " << q;
    }
}

TEST(QuestionBank, ExactlyTheKeyedOptionOfEachQuestionIsKeyed)
{
    for (int q = 1; q <= kQuestions; ++q) {
        // Counting catches what the comparison inside the loop cannot: a question where no option
        // is keyed never reaches it.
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

TEST(QuestionBank, SharingQuestionsShowTheSameList)
{
    const std::vector<std::vector<int>> groups = {{1, 3, 4}, {5, 6}, {33, 34}, {42, 43, 44}};
    for (const auto& group : groups) {
        for (int q : group) {
            // Fatal, so that option j also exists in the group's first question, the reference for
            // the rest. That question is compared with itself too, which costs nothing.
            ASSERT_EQ(OptionCount(q), OptionCount(group.front())) << "question " << q;
            for (int j = 1; j <= OptionCount(q); ++j) {
                const exam::AnswerOption& option = OptionAt(q, j);
                const exam::AnswerOption& first = OptionAt(group.front(), j);
                EXPECT_EQ(option.Caption, first.Caption) << bank_test::Where(q, "option", j);
                EXPECT_EQ(option.Subscript, first.Subscript) << bank_test::Where(q, "option", j);
                EXPECT_EQ(option.SecondLine, first.SecondLine) << bank_test::Where(q, "option", j);
            }
        }
    }
}

// ---- Answer patterns -----------------------------------------------------------------

int CreditsFor(int (*choice)(int question))
{
    // Takes a plain function pointer, so only lambdas without captures can be passed.
    int credits = 0;
    for (int q = 1; q <= kQuestions; ++q) {
        const int j = choice(q);
        // The range check comes before the key lookup, so a choice the question doesn't offer
        // earns nothing: option 5 on question 7, which has four, is never looked up.
        if (j >= 1 && j <= OptionCount(q) && IsKeyed(q, j))
            ++credits;
    }
    return credits;
}

TEST(AnswerPatterns, FirstOptionEverywhereEarnsNineteen)
{
    // Equals the number of questions keyed at position 1 in the spread above.
    EXPECT_EQ(CreditsFor([](int) { return 1; }), 19);
}

TEST(AnswerPatterns, LastOptionEverywhereEarnsSixOnQuestions1_10_12_14_37_59)
{
    EXPECT_EQ(CreditsFor([](int q) { return OptionCount(q); }), 6);
    // The score alone would stay at 6 if one question stopped being keyed last and another
    // started; the list tells them apart.
    std::vector<int> keyedLast;
    for (int q = 1; q <= kQuestions; ++q)
        if (IsKeyed(q, OptionCount(q)))
            keyedLast.push_back(q);
    EXPECT_EQ(keyedLast, (std::vector<int>{1, 10, 12, 14, 37, 59}));
}

TEST(AnswerPatterns, OptionFiveWhereverItExistsEarnsThree)
{
    // Only questions 1, 10 and 14 are keyed at 5.
    EXPECT_EQ(CreditsFor([](int) { return 5; }), 3);
}

TEST(AnswerPatterns, SharedListsCreditOneChoiceOnAtMostOneQuestion)
{
    const std::vector<std::vector<int>> groups = {{1, 3, 4}, {5, 6}, {33, 34}, {42, 43, 44}};
    for (const auto& group : groups) {
        // The questions in these groups have five options each, so j stays within their lists.
        for (int j = 1; j <= 5; ++j) {
            // Questions 1, 3 and 4 are keyed at 5, 4 and 3, so repeating option 4 on all three
            // earns one credit and repeating option 1 earns none.
            const auto credited = std::count_if(group.begin(), group.end(), [j](int q) { return IsKeyed(q, j); });
            EXPECT_LE(credited, 1) << "group of question " << group.front() << ", option " << j;
        }
    }
}

}  // namespace
