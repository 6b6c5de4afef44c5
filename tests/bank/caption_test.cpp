// Properties of the option captions: numbering, closing punctuation, options that a
// pupil can tell apart, and the arithmetic behind the number questions.

#include "bank_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using bank_test::kQuestions;
using bank_test::OptionAt;
using bank_test::OptionCount;
using bank_test::Where;
using bank_test::Wording;
using exam::AnswerOption;
using exam::IsKeyed;

TEST(Captions, EveryCaptionStartsWithItsPosition)
{
    for (int q = 1; q <= kQuestions; ++q) {
        for (int j = 1; j <= OptionCount(q); ++j) {
            const std::string prefix = std::to_string(j) + ". ";
            const std::string_view caption = OptionAt(q, j).Caption;
            EXPECT_TRUE(caption.starts_with(prefix)) << Where(q, "option", j) << ": " << caption;
            EXPECT_GT(caption.size(), prefix.size()) << Where(q, "option", j);
        }
    }
}

// How an option closes: a semicolon on all but the last, a full stop on the last,
// with the exceptions the bank carries.
std::string_view ExpectedClosing(int q, int j, int count)
{
    if (q == 11 || q == 12 || (q >= 13 && q <= 16))
        return "";
    if (q == 25 && j == 1)
        return ";.";
    if (q == 48 || q == 51 || q == 52)
        return ";";
    if (q == 57 && j == count)
        return ". ";
    if (q == 58 && j == count)
        return "?";
    return j == count ? "." : ";";
}

bool IsClosingMark(char c) { return std::string_view(";.,:?! ").find(c) != std::string_view::npos; }

TEST(Captions, FollowThePunctuationConventionAndItsExceptions)
{
    for (int q = 1; q <= kQuestions; ++q) {
        const int count = OptionCount(q);
        for (int j = 1; j <= count; ++j) {
            const AnswerOption& option = OptionAt(q, j);
            std::string_view text = option.Caption;
            if (!option.SecondLine.empty()) {
                // The second line carries the closing mark; the caption runs on into it.
                EXPECT_FALSE(IsClosingMark(option.Caption.back())) << Where(q, "option", j);
                text = option.SecondLine;
            }
            const std::string_view closing = ExpectedClosing(q, j, count);
            SCOPED_TRACE(Where(q, "option", j) + ": \"" + std::string(text) + "\"");
            ASSERT_GT(text.size(), closing.size());
            EXPECT_TRUE(text.ends_with(closing)) << "expected to end with \"" << closing << "\"";
            EXPECT_FALSE(IsClosingMark(text[text.size() - closing.size() - 1]));
        }
    }
}

// ---- Options a pupil can tell apart -----------------------------------------------

using Words = std::vector<std::u32string>;

// True when `inner` stands as a run of whole words inside `outer`.
bool ContainsRun(const Words& outer, const Words& inner)
{
    return std::search(outer.begin(), outer.end(), inner.begin(), inner.end()) != outer.end();
}

TEST(Distinctness, WordRunsCompareWholeWordsWhateverTheCaseAndMarks)
{
    const AnswerOption upper{"1. Web-Страницу;", {}, {}};
    const AnswerOption lower{"2. web страницу.", {}, {}};
    const AnswerOption longer{"3. домашнюю web-страницу;", {}, {}};
    const AnswerOption yo{"4. ЁЖ", {}, {}};
    const AnswerOption ye{"5. еж", {}, {}};
    EXPECT_EQ(bank_test::NormalisedWords(upper), bank_test::NormalisedWords(lower));
    EXPECT_EQ(bank_test::NormalisedWords(yo), bank_test::NormalisedWords(ye));
    EXPECT_TRUE(ContainsRun(bank_test::NormalisedWords(longer), bank_test::NormalisedWords(lower)));
    const AnswerOption sixteen{"1. 144", "16", {}};
    const AnswerOption ten{"2. 144", "10", {}};
    EXPECT_NE(bank_test::NormalisedWords(sixteen), bank_test::NormalisedWords(ten));
    const AnswerOption part{"1. 1001", "10", {}};
    const AnswerOption whole{"2. 10001", "10", {}};
    EXPECT_FALSE(ContainsRun(bank_test::NormalisedWords(whole), bank_test::NormalisedWords(part)));
}

TEST(Distinctness, NoTwoOptionsOfAQuestionAreEqualWhateverTheCaseAndPunctuation)
{
    for (int q = 1; q <= kQuestions; ++q) {
        std::map<Words, int> seen;
        for (int j = 1; j <= OptionCount(q); ++j) {
            const auto [it, fresh] = seen.emplace(bank_test::NormalisedWords(OptionAt(q, j)), j);
            EXPECT_TRUE(fresh) << Where(q, "option", j) << " reads as option " << it->second << ": "
                               << OptionAt(q, j).Caption << " / " << OptionAt(q, it->second).Caption;
        }
    }
}

// An option of two words or more that stands whole inside another ("веб-страницу"
// in "домашнюю веб-страницу") leaves the pupil two answers that both hold. One shared
// word is common and harmless ("дискретно" in "частично дискретно, частично
// непрерывно"). Question 25 asks which part of a path is the file's name, so its
// options are parts of one another on purpose.
TEST(Distinctness, NoOptionRepeatsAnotherOptionOfItsQuestionWithWordsAdded)
{
    for (int q = 1; q <= kQuestions; ++q) {
        if (q == 25)
            continue;
        for (int i = 1; i <= OptionCount(q); ++i) {
            for (int j = 1; j <= OptionCount(q); ++j) {
                const Words inner = bank_test::NormalisedWords(OptionAt(q, j));
                if (i == j || inner.size() < 2)
                    continue;
                EXPECT_FALSE(ContainsRun(bank_test::NormalisedWords(OptionAt(q, i)), inner))
                    << Where(q, "option", i) << " contains option " << j << ": " << OptionAt(q, i).Caption << " / "
                    << OptionAt(q, j).Caption;
            }
        }
    }
}

// The length of an option must not point at the key: where the wrong options are
// the bank's own, at least one of them is three quarters as long as the key.
TEST(Distinctness, TheKeyIsNotTheOnlyLongOption)
{
    const auto length = [](int q, int j) {
        const AnswerOption& option = OptionAt(q, j);
        return bank_test::CharacterCount(Wording(option.Caption)) + bank_test::CharacterCount(option.SecondLine);
    };
    for (int q = 1; q <= kQuestions; ++q) {
        if (bank_test::AllOptionsFixed(q))
            continue;
        const int keyed = exam::GetQuestion(q).KeyedOption;
        std::size_t longestWrong = 0;
        for (int j = 1; j <= OptionCount(q); ++j)
            if (j != keyed)
                longestWrong = std::max(longestWrong, length(q, j));
        EXPECT_GE(4 * longestWrong, 3 * length(q, keyed)) << "question " << q << ": the key has " << length(q, keyed)
                                                          << " characters, the longest wrong option " << longestWrong;
    }
}

TEST(Captions, OnlyTheKeyedSequenceOfQuestion12RisesInOrder)
{
    const std::map<std::string_view, int> rank = {{"байт", 0}, {"килобайт", 1}, {"мегабайт", 2}, {"гигабайт", 3}};
    for (int j = 1; j <= OptionCount(12); ++j) {
        std::string_view units = Wording(OptionAt(12, j).Caption);
        std::vector<int> ranks;
        while (!units.empty()) {
            const std::size_t comma = units.find(", ");
            const std::string_view unit = units.substr(0, comma);
            ASSERT_TRUE(rank.count(unit)) << "option " << j << ": " << unit;
            ranks.push_back(rank.at(unit));
            units = comma == std::string_view::npos ? std::string_view() : units.substr(comma + 2);
        }
        EXPECT_EQ(ranks.size(), 4u) << "option " << j;
        EXPECT_EQ(std::is_sorted(ranks.begin(), ranks.end()) && std::set<int>(ranks.begin(), ranks.end()).size() == 4,
                  IsKeyed(12, j))
            << "option " << j;
    }
}

// ---- The number questions -------------------------------------------------------------

// The value of `digits` written in `base` (as decimal text), or nothing when a digit
// does not belong to the base.
std::optional<long> NumberValue(std::string_view digits, std::string_view base)
{
    const int radix = std::stoi(std::string(base));
    long value = 0;
    for (const char c : digits) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99;
        if (digit >= radix)
            return std::nullopt;
        value = value * radix + digit;
    }
    return digits.empty() ? std::nullopt : std::optional<long>(value);
}

std::vector<long> OptionValues(int q)
{
    std::vector<long> values;
    for (int j = 1; j <= OptionCount(q); ++j) {
        const AnswerOption& option = OptionAt(q, j);
        const std::optional<long> value = NumberValue(Wording(option.Caption), option.Subscript);
        EXPECT_TRUE(value) << Where(q, "option", j) << ": " << option.Caption << " in base " << option.Subscript;
        values.push_back(value.value_or(-1));
    }
    return values;
}

long KeyedValue(int q) { return OptionValues(q)[static_cast<std::size_t>(exam::GetQuestion(q).KeyedOption - 1)]; }

TEST(NumberQuestions, DigitsBelongToTheirBase)
{
    EXPECT_EQ(NumberValue("BF", "16"), 191);
    EXPECT_EQ(NumberValue("144", "6"), 64);
    EXPECT_FALSE(NumberValue("19", "8"));
    EXPECT_FALSE(NumberValue("2", "2"));
}

// Questions 13 and 14: the keyed option, and no other, has the value of the stem's number.
TEST(NumberQuestions, OnlyTheKeyConvertsTheStemsNumber)
{
    for (const int q : {13, 14}) {
        const exam::StemLine& stem = exam::GetQuestion(q).StemLines[0];
        const std::optional<long> asked = NumberValue(stem.SubscriptAfter, stem.Subscript);
        ASSERT_TRUE(asked) << "question " << q;
        const std::vector<long> values = OptionValues(q);
        for (int j = 1; j <= OptionCount(q); ++j)
            EXPECT_EQ(values[static_cast<std::size_t>(j - 1)] == *asked, IsKeyed(q, j)) << Where(q, "option", j);
    }
    EXPECT_EQ(KeyedValue(13), 17);
    EXPECT_EQ(KeyedValue(14), 20);
}

// Question 15: every option but the keyed one writes the same number.
TEST(NumberQuestions, OnlyTheKeyOfQuestion15IsTheOddOneOut)
{
    const std::vector<long> values = OptionValues(15);
    for (int j = 1; j <= OptionCount(15); ++j) {
        const long others = std::count(values.begin(), values.end(), values[static_cast<std::size_t>(j - 1)]);
        EXPECT_EQ(others == 1, IsKeyed(15, j)) << Where(15, "option", j);
    }
    EXPECT_EQ(KeyedValue(15), 226);
}

// Question 16: the same digits in four bases; the keyed option is the greatest.
TEST(NumberQuestions, TheKeyOfQuestion16IsTheGreatestOf144InFourBases)
{
    const std::vector<long> values = OptionValues(16);
    for (int j = 1; j <= OptionCount(16); ++j) {
        EXPECT_EQ(Wording(OptionAt(16, j).Caption), "144") << Where(16, "option", j);
        EXPECT_EQ(values[static_cast<std::size_t>(j - 1)] == *std::max_element(values.begin(), values.end()),
                  IsKeyed(16, j))
            << Where(16, "option", j);
    }
    EXPECT_EQ(std::set<long>(values.begin(), values.end()).size(), values.size());
    EXPECT_EQ(KeyedValue(16), 324);
}

}  // namespace
