#pragma once

#include <QDateTime>
#include <QTest>

#include <memory>

#include "exam_facts.h"
#include "exam_state.h"
#include "manual_clock.h"
#include "question_bank.h"
#include "zentu.h"

// A real main window on a manual clock, built and created as the program does.
class WindowFixture {
public:
    explicit WindowFixture(const QDateTime& start = QDateTime(QDate(2025, 3, 5), QTime(9, 5, 7)));
    ~WindowFixture();

    template <class T = QWidget>
    T* find(const QString& name) const
    {
        T* widget = window->findChild<T*>(name);
        if (!widget)
            qFatal("No widget named %s", qPrintable(name));
        return widget;
    }

    void click(const QString& name) const;
    void clickOption(int question, int option) const;
    void clickForward(int question) const;
    void clickBack(int question) const;

    // Title page to question 1, through the registration page.
    void startExam(const QString& surname = {}, const QString& givenName = {}, const QString& schoolClass = {});

    int pageOnShow() const;
    QString tabCaption() const;
    int visibleTabCount() const;
    QString resultText(const QString& label) const;

    exam::ExamState state;
    ManualClock clock;
    std::unique_ptr<TZentu> window;
};
