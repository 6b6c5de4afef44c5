// Prints, as JSON, what the window announces for each question page and the
// keyed option, taken from the program's own bank and spoken-text rules, for
// the screen-reader test to expect: spoken_questions > FILE
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

#include "layout/spoken_text.h"
#include "question_bank.h"

int main()
{
    QJsonArray questions;
    for (int q = 1; q <= exam::QuestionCount(); ++q) {
        const exam::Question& question = exam::GetQuestion(q);
        questions.append(QJsonObject{{QStringLiteral("number"), question.Number},
                                     {QStringLiteral("announced"), layout::SpokenQuestion(question)},
                                     {QStringLiteral("keyed"), question.KeyedOption}});
    }
    const QByteArray json = QJsonDocument(questions).toJson();
    return std::fwrite(json.data(), 1, static_cast<std::size_t>(json.size()), stdout) == std::size_t(json.size()) ? 0
                                                                                                                  : 1;
}
