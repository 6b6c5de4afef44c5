#pragma once

// Reading the bank as the tests compare it: options by position, every text named
// by where it stands, and captions reduced to the words a pupil compares.

#include "exam_state.h"
#include "question_bank.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bank_test {

inline constexpr int kQuestions = exam::kQuestionCount;

int OptionCount(int question);
const exam::AnswerOption& OptionAt(int question, int option);  // option is 1-based

// The questions whose every option is a fixed text of the exam; on the others only
// the keyed option is, and the wrong options are the bank's own wording.
bool AllOptionsFixed(int question);
bool IsFixedOption(int question, int option);

// "question 7 stem 1", "question 41 option 3 second line" and so on.
std::string Where(int question, std::string_view part, int index);

struct BankText {
    std::string where;
    std::string_view text;
};

// Every text of the bank in order: each stem line with its subscript and the word
// it follows, each option with its subscript and second line (empty ones included).
std::vector<BankText> AllTexts();

// The caption without its position and closing marks.
std::string_view Wording(std::string_view caption);

// The option's words, lower case, with "ё" read as "е" and every mark that is not a
// letter or a digit read as a blank; the subscript, if any, is the last word.
std::vector<std::u32string> NormalisedWords(const exam::AnswerOption& option);

// A fingerprint (64-bit FNV-1a) of the texts of a question that the exam fixes: its
// stem lines with their subscripts, and each fixed option with its subscript and
// second line. Any change to one of them, a letter, a blank or a mark, changes it.
std::uint64_t FixedTextsFingerprint(int question);

// The number of characters (not bytes) of a UTF-8 text.
std::size_t CharacterCount(std::string_view text);

}  // namespace bank_test
