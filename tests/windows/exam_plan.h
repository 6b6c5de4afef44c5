#pragma once

#include <QJsonObject>
#include <QString>

#include <vector>

// One exam as the driver outside the program takes it: the names typed at
// registration, the option chosen on each question (1-based, screen order)
// whether it is taken by keyboard alone and the question, if any, that the
// time limit turns.
struct ExamPlan {
    QString name;
    QString surname;
    QString givenName;
    QString schoolClass;
    std::vector<int> choices;  // index 0 is question 1
    bool keyboard = false;
    int timeLimitQuestion = 0;  // left to the time limit after its choice; 0 for none

    static ExamPlan fromJson(const QJsonObject& json);
};
