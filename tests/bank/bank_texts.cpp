/*
 * Turns the question bank into forms that can be compared: a flat list of named texts, captions
 * cut down to words, character counts and one hash per question. Questions and options count from
 * 1 here. NormalisedWords strips a caption with Wording, then decodes and splits each field, while
 * the fingerprint hashes raw bytes, so case and punctuation matter to the hash but not to the
 * words. AllTexts and Wording hand out views, so the texts behind them must outlive the result.
 */
#include "bank_texts.h"

#include <algorithm>
#include <set>

namespace bank_test {

using exam::AnswerOption;
using exam::GetQuestion;
using exam::Question;

int OptionCount(int question) { return static_cast<int>(GetQuestion(question).Options.size()); }

// The option must lie between 1 and OptionCount(question): there is no check here, and 0 would
// become a huge index after the cast.
const AnswerOption& OptionAt(int question, int option)
{
    return GetQuestion(question).Options[static_cast<std::size_t>(option - 1)];
}

// A listed question has all its options hashed into its fingerprint, so adding or removing a
// number changes what that fingerprint covers.
bool AllOptionsFixed(int question)
{
    static const std::set<int> fixed = {1,  3,  4,  5,  6,  7,  13, 14, 15, 16, 25, 33,
                                        34, 37, 41, 42, 43, 44, 46, 49, 52, 57, 58};
    return fixed.count(question) > 0;
}

bool IsFixedOption(int question, int option) { return AllOptionsFixed(question) || exam::IsKeyed(question, option); }

std::string Where(int question, std::string_view part, int index)
{
    return "question " + std::to_string(question) + " " + std::string(part) + " " + std::to_string(index);
}

std::vector<BankText> AllTexts()
{
    std::vector<BankText> texts;
    for (int q = 1; q <= kQuestions; ++q) {
        const Question& question = GetQuestion(q);
        for (std::size_t i = 0; i < question.StemLines.size(); ++i) {
            const std::string where = Where(q, "stem", static_cast<int>(i) + 1);
            // These names serve as lookup keys, as in "question 13 stem 1 subscript word", so a
            // changed suffix breaks the tests that spell them out.
            texts.push_back({where, question.StemLines[i].Text});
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

namespace {

bool IsClosingMark(char c) { return std::string_view(";.,:?! ").find(c) != std::string_view::npos; }

// Decodes UTF-8; a malformed byte becomes U+FFFD (the encoding tests reject it).
std::u32string CodePoints(std::string_view text)
{
    std::u32string points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : (lead & 0xE0u) == 0xC0u ? 2 : (lead & 0xF0u) == 0xE0u ? 3 : 4;
        if (i + static_cast<std::size_t>(length) > text.size()) {
            points.push_back(U'\uFFFD');
            break;
        }
        // The mask keeps the lead byte's payload bits. "Я" is D0 AF: D0 gives 0x10, shifted by 6
        // it is 0x400, and the low six bits of AF make it 0x42F.
        char32_t point = length == 1 ? lead : lead & (0x7Fu >> length);
        for (int k = 1; k < length; ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3Fu);
        points.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

char32_t LowerCase(char32_t c)
{
    // Capitals lie 0x20 below their small letters in both alphabets, so one offset serves both
    // ranges.
    if ((c >= U'A' && c <= U'Z') || (c >= U'А' && c <= U'Я'))
        return static_cast<char32_t>(c + 0x20);
    if (c == U'Ё' || c == U'ё')
        return U'е';
    return c;
}

bool IsLetterOrDigit(char32_t c)
{
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'а' && c <= U'я');
}

void AppendWords(std::string_view text, std::vector<std::u32string>& words)
{
    std::u32string word;
    for (const char32_t c : CodePoints(text)) {
        const char32_t lower = LowerCase(c);
        if (IsLetterOrDigit(lower)) {
            word.push_back(lower);
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    // The last word has no mark after it. Flushing it here also keeps fields apart: "144" with
    // subscript "16" gives two words, not "14416".
    if (!word.empty())
        words.push_back(word);
}

}  // namespace

std::string_view Wording(std::string_view caption)
{
    // Three bytes are the digit, full stop and blank of "5. "; the minimum keeps a shorter caption
    // from being overrun.
    caption.remove_prefix(std::min<std::size_t>(3, caption.size()));
    while (!caption.empty() && IsClosingMark(caption.back()))
        caption.remove_suffix(1);
    return caption;
}

std::vector<std::u32string> NormalisedWords(const AnswerOption& option)
{
    std::vector<std::u32string> words;
    AppendWords(Wording(option.Caption), words);
    AppendWords(option.SecondLine, words);
    AppendWords(option.Subscript, words);
    return words;
}

std::uint64_t FixedTextsFingerprint(int question)
{
    std::uint64_t hash = 0xcbf29ce484222325u;
    const auto add = [&hash](std::string_view text) {
        // The cast keeps Cyrillic bytes from being sign-extended into the upper bits of the hash.
        for (const char c : text)
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
        hash = (hash ^ 0xFFu) * 0x100000001b3u;  // ends the field, so "ab"+"c" differs from "a"+"bc"
    };
    for (const exam::StemLine& line : GetQuestion(question).StemLines) {
        add(line.Text);
        add(line.Subscript);
        add(line.SubscriptAfter);
    }
    for (int j = 1; j <= OptionCount(question); ++j) {
        if (!IsFixedOption(question, j))
            continue;
        // Hashing the position makes a fixed option that moves to another place change the result.
        add(std::to_string(j));
        add(OptionAt(question, j).Caption);
        add(OptionAt(question, j).Subscript);
        add(OptionAt(question, j).SecondLine);
    }
    return hash;
}

std::size_t CharacterCount(std::string_view text) { return CodePoints(text).size(); }

}  // namespace bank_test
