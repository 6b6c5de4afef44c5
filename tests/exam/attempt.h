#pragma once

// One exam attempt wired to a recording window, with the pupil's moves that
// the tests repeat. As a Pupil it makes each move by the engine operation
// the move's control runs, so the whole-exam walks (exam_walk.h) take it.

#include <string>
#include <vector>

#include "exam.h"
#include "exam_state.h"
#include "exam_walk.h"
#include "recording_window.h"

namespace exam_test {

struct Attempt final : pages::Pupil {
    exam::ExamState state;
    RecordingWindow window;
    exam::Exam exam{state, window};

    // A click on option j of question q: the window checks it and, if it was
    // not checked before, raises ChooseOption.
    void clickOption(int question, int option)
    {
        if (window.checkedOption(question) == option)
            return;
        window.check(question, option);
        exam.ChooseOption(question, option);
    }

    // From start-up to question q on show, through the title and registration
    // pages and the forward buttons, with nothing chosen; the requests made so
    // far are dropped.
    void reachQuestion(int question, const pages::Registration& registration = {})
    {
        exam.ResetExam();
        pages::Register(*this, registration);
        for (int q = 1; q < question; ++q)
            pages::MakeMove(*this, pages::Move::Forward);
        window.takeRequests();
    }

    // --- pages::Pupil

    int pageOnShow() const override { return window.pageOnShow(); }

    void fillIn(const pages::Registration& r) override
    {
        window.setEntry(Entry::Edit1, r.surname);
        window.setEntry(Entry::Edit2, r.givenName);
        window.setEntry(Entry::Edit3, r.schoolClass);
    }

    void choose(int question, int option) override { clickOption(question, option); }

    void make(pages::Move move) override
    {
        const int q = facts::QuestionOnPage(window.pageOnShow());
        switch (move) {
        case pages::Move::OpenRegistration: exam.OpenRegistration(); return;
        case pages::Move::StartExam: exam.StartExam(); return;
        case pages::Move::Forward: exam.GoForward(q); return;
        case pages::Move::Back: exam.GoBack(q); return;
        case pages::Move::Finish: exam.FinishExam(); return;
        case pages::Move::TimeLimit: exam.TimeLimitExpired(); return;
        }
    }
};

inline std::vector<std::string> Concat(std::vector<std::string> head, const std::vector<std::string>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

}  // namespace exam_test
