#pragma once

// One exam attempt wired to a recording window, with the pupil's moves that
// the tests repeat.

#include <string>
#include <vector>

#include "exam.h"
#include "exam_state.h"
#include "recording_window.h"

namespace exam_test {

struct Attempt {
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
    // pages and the forward buttons; the requests made so far are dropped.
    void reachQuestion(int question)
    {
        exam.ResetExam();
        exam.OpenRegistration();
        exam.StartExam();
        for (int q = 1; q < question; ++q)
            exam.GoForward(q);
        window.takeRequests();
    }
};

inline std::vector<std::string> Concat(std::vector<std::string> head, const std::vector<std::string>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

}  // namespace exam_test
