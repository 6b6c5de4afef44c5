#pragma once

#include <QDateTime>
#include <QTest>

#include <memory>

#include "exam_facts.h"
#include "exam_state.h"
#include "exam_walk.h"
#include "manual_clock.h"
#include "question_bank.h"
#include "zentu.h"

// The face the window's "Times New Roman" is drawn in: Windows has it; on
// Debian fontconfig resolves the name to its metric twin. Figures measured in
// any other face would prove nothing.
inline QString SerifFace()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Times New Roman");
#else
    return QStringLiteral("Liberation Serif");
#endif
}

// A real main window on a manual clock, built and created as the program does.
// As a Pupil it makes each move by a click on the move's control, so the
// whole-exam walks (exam_walk.h) take it.
class WindowFixture final : public pages::Pupil {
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

    // --- pages::Pupil
    int pageOnShow() const override;
    void fillIn(const pages::Registration& registration) override;
    void choose(int question, int option) override { clickOption(question, option); }
    void make(pages::Move move) override;

    QString tabCaption() const;
    int visibleTabCount() const;
    QString resultText(const QString& label) const;

    exam::ExamState state;
    ManualClock clock;
    std::unique_ptr<TZentu> window;
};
