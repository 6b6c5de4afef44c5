// Prints the question bank and the exam's timing figures as JSON on standard output,
// for tests outside C++ (the AT-SPI and screen-reader clients) that need the answer
// key, a question's texts or the time limit: they read them from the program itself
// instead of keeping a copy.
//
// {"figures": {"timeLimitMs": 60000, "progressIntervalMs": 1000, "progressStep": 1.7,
//              "markForScore": [2, 2, ..., 5]},                    (the mark for each score from 0)
//  "questions": [{"number": 1,
//                 "stem": [{"text": ..., "subscript": ..., "subscriptAfter": ...}],
//                 "options": [{"caption": "1. полной;", "subscript": "", "secondLine": "",
//                              "spoken": "1. полной;"}, ...],       (screen order, top to bottom)
//                 "keyed": 5,                                       (1-based position in "options")
//                 "spokenQuestion": "Вопрос 1: ..."}, ...]}          (the options' accessible description)
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <string_view>

#include "exam.h"
#include "layout/bank_text.h"
#include "layout/spoken_text.h"
#include "question_bank.h"
#include "scoring.h"

namespace {

using layout::Text;

QJsonObject StemLineJson(const exam::StemLine& line)
{
    return {
        {"text", Text(line.Text)}, {"subscript", Text(line.Subscript)}, {"subscriptAfter", Text(line.SubscriptAfter)}};
}

QJsonObject OptionJson(const exam::AnswerOption& option)
{
    return {{"caption", Text(option.Caption)},
            {"subscript", Text(option.Subscript)},
            {"secondLine", Text(option.SecondLine)},
            {"spoken", layout::SpokenOption(option)}};
}

QJsonObject QuestionJson(const exam::Question& question)
{
    QJsonArray stem;
    for (const exam::StemLine& line : question.StemLines)
        stem.append(StemLineJson(line));
    QJsonArray options;
    for (const exam::AnswerOption& option : question.Options)
        options.append(OptionJson(option));
    return {{"number", question.Number},
            {"stem", stem},
            {"options", options},
            {"keyed", question.KeyedOption},
            {"spokenQuestion", layout::SpokenQuestion(question)}};
}

QJsonObject FiguresJson()
{
    QJsonArray marks;
    for (int score = 0; score <= exam::QuestionCount(); ++score)
        marks.append(exam::MarkForScore(static_cast<float>(score)));
    return {{"timeLimitMs", exam::kTimeLimitMs},
            {"progressIntervalMs", exam::kProgressIntervalMs},
            {"progressStep", exam::kProgressStep},
            {"markForScore", marks}};
}

}  // namespace

int main()
{
    QJsonArray questions;
    for (int q = 1; q <= exam::QuestionCount(); ++q)
        questions.append(QuestionJson(exam::GetQuestion(q)));
    const QByteArray json = QJsonDocument(QJsonObject{{"figures", FiguresJson()}, {"questions", questions}})
                                .toJson(QJsonDocument::Indented);
    const auto size = static_cast<std::size_t>(json.size());
    const bool written = std::fwrite(json.constData(), 1, size, stdout) == size && std::fflush(stdout) == 0;
    return written ? 0 : 1;
}
