#pragma once

#include <span>
#include <string_view>

namespace exam {

// All texts are UTF-8 and each one is representable in Windows-1251.
struct StemLine {
    std::string_view Text;
    std::string_view Subscript;       // base printed small after SubscriptAfter, or empty
    std::string_view SubscriptAfter;  // the word of Text the subscript follows
};

struct AnswerOption {
    std::string_view Caption;     // starts with its position: "1. " to "5. "
    std::string_view Subscript;   // base of the number in the caption, or empty
    std::string_view SecondLine;  // continuation shown under the caption, or empty
};

struct Question {
    int Number;
    std::span<const StemLine> StemLines;
    std::span<const AnswerOption> Options;  // in screen order, top to bottom
    int KeyedOption;                        // 1-based position in Options
};

int QuestionCount();
const Question& GetQuestion(int question);  // question 1 to 60
bool IsKeyed(int question, int option);     // option is 1-based

}  // namespace exam
