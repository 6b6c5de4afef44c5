/*
 * Reads one exam from JSON; a key that is absent or of another type gives an empty string, false,
 * 0 or no choices, not an error.
 */
#include "exam_plan.h"

#include <QJsonArray>

ExamPlan ExamPlan::fromJson(const QJsonObject& json)
{
    ExamPlan plan{.name = json["name"].toString(),
                  .surname = json["surname"].toString(),
                  .givenName = json["givenName"].toString(),
                  .schoolClass = json["schoolClass"].toString(),
                  .choices = {},
                  .keyboard = json["keyboard"].toBool(),
                  .timeLimitQuestion = json["timeLimitQuestion"].toInt()};
    // An entry that is not a whole number is kept as 0, so later choices stay with their
    // questions.
    for (const QJsonValue choice : json["choices"].toArray())
        plan.choices.push_back(choice.toInt());
    return plan;
}
