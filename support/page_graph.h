#pragma once

// The exam's pages and the moves between them, as the pupil and the time
// limit make them: the one model of where a page may lead that the tests
// share (the engine's walks, the window's tests, the monkey, the
// benchmarks). Pages are numbered as the product numbers them (exam_state.h).

#include <optional>
#include <vector>

namespace pages {

enum class Move {
    OpenRegistration,  // the title page's button or picture
    StartExam,         // the registration page's button
    Forward,           // a question's forward button, to the next question
    Back,              // a question's back button, from the second question on
    Finish,            // the last question's forward button, to the results
    TimeLimit,         // a question's time limit running out: the clock's move, not the pupil's
};

struct Step {
    Move move;
    int to;
};

// Every move that leads away from the page, and where it leads.
std::vector<Step> MovesFrom(int page);
// Where the move leads from the page, or nothing when the page has no such move.
std::optional<int> PageAfter(int page, Move move);
// Whether the move's button is usable only once an option of its page is chosen.
bool NeedsAnswer(Move move);

// Whether the exam's time-limit and progress timers run while the page is on show.
bool TimersRunOn(int page);
// CurrentQuestion while the page is on show: its question, the last one on
// the results page, 0 before the exam.
int CurrentQuestionOn(int page);

// The pupil's moves from the last question, answered, to the results page.
std::vector<Move> WayToResults();

}  // namespace pages
