// docs/wrong-options.md quotes each question's stem and key and explains every wrong
// option of the bank, one table row each. A stem line or a wrong option rewritten in
// the bank without the page rewritten fails here.

#include "bank_texts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using bank_test::kQuestions;
using bank_test::OptionAt;
using bank_test::OptionCount;
using bank_test::Where;

std::string ReadReview()
{
    std::ifstream file(EXAM_WRONG_OPTIONS_DOC);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The part of the page under "## Question q", up to the next heading.
std::string_view Section(std::string_view page, int q)
{
    const std::string heading = "\n## Question " + std::to_string(q) + "\n";
    const std::size_t start = page.find(heading);
    if (start == std::string_view::npos)
        return {};
    const std::size_t end = page.find("\n## ", start + heading.size());
    return page.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// How the page writes an option: its caption and second line, and its base, if any.
std::string AsWritten(const exam::AnswerOption& option)
{
    std::string text(option.Caption);
    if (!option.SecondLine.empty())
        text += " " + std::string(option.SecondLine);
    if (!option.Subscript.empty())
        text += " (base " + std::string(option.Subscript) + ")";
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// How the page quotes a stem: its lines on one line, each without its trailing
// blanks, the base after the number it belongs to.
std::string StemAsWritten(const exam::Question& question)
{
    std::string stem;
    for (const exam::StemLine& line : question.StemLines) {
        std::string text(line.Text);
        if (!line.Subscript.empty()) {
            const std::size_t at = text.find(line.SubscriptAfter);
            if (at != std::string::npos)
                text.insert(at + line.SubscriptAfter.size(), " (base " + std::string(line.Subscript) + ")");
        }
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        stem += (stem.empty() ? "" : " ") + text;
    }
    return stem;
}

TEST(ReviewPage, QuotesEveryStemAsTheBankHasIt)
{
    const std::string page = ReadReview();
    ASSERT_FALSE(page.empty()) << EXAM_WRONG_OPTIONS_DOC;
    for (int q = 1; q <= kQuestions; ++q) {
        const std::string_view section = Section(page, q);
        ASSERT_FALSE(section.empty()) << "no section for question " << q;
        // The stem heads the section, a Markdown line break before the key.
        const std::string quoted = "\n\n" + StemAsWritten(exam::GetQuestion(q)) + "  \nKey: ";
        EXPECT_TRUE(section.find(quoted) != std::string_view::npos)
            << "question " << q << ": the page does not quote the stem as the bank has it; "
            << "the line above its \"Key:\" line should read:\n"
            << StemAsWritten(exam::GetQuestion(q));
    }
}

TEST(ReviewPage, GivesEveryWrongOptionOfEveryQuestionARowWithAReason)
{
    const std::string page = ReadReview();
    ASSERT_FALSE(page.empty()) << EXAM_WRONG_OPTIONS_DOC;
    for (int q = 1; q <= kQuestions; ++q) {
        const std::string_view section = Section(page, q);
        ASSERT_FALSE(section.empty()) << "no section for question " << q;
        for (int j = 1; j <= OptionCount(q); ++j) {
            const std::string text = AsWritten(OptionAt(q, j));
            if (exam::IsKeyed(q, j)) {
                EXPECT_NE(section.find("Key: " + text + "\n"), std::string_view::npos) << Where(q, "key", j);
                continue;
            }
            const std::string row = "\n| " + text + " | ";
            const std::size_t at = section.find(row);
            ASSERT_NE(at, std::string_view::npos) << Where(q, "option", j) << ": " << text;
            const std::size_t reasonEnd = section.find(" |", at + row.size());
            EXPECT_GT(reasonEnd, at + row.size() + 10) << Where(q, "option", j) << " has no reason";
        }
    }
}

}  // namespace
