#pragma once

// A whole exam as a test tells it: register, answer, finish. Each step goes
// along the page graph and is made by a Pupil, which presses the controls of
// whatever it drives (the engine through a recording window, the real
// window); a step that lands on the wrong page throws, naming both pages.

#include <functional>
#include <string>

#include "page_graph.h"

namespace pages {

struct Registration {
    std::string surname;  // UTF-8
    std::string givenName;
    std::string schoolClass;
};

class Pupil {
public:
    virtual ~Pupil() = default;

    virtual int pageOnShow() const = 0;
    // Types the three boxes of the registration page on show.
    virtual void fillIn(const Registration& registration) = 0;
    // Picks an option of the question page on show.
    virtual void choose(int question, int option) = 0;
    // Presses the control that makes the move on the page on show, or for the
    // time limit waits until it turns the page.
    virtual void make(Move move) = 0;
};

// The option a pupil picks on a question; 0 leaves it unanswered (the engine
// moves on all the same, the window's forward button does not), and
// kLeftToTimeLimit waits for the time limit to turn the page instead.
using Choice = std::function<int(int question)>;
inline constexpr int kLeftToTimeLimit = -1;
int KeyedOption(int question);
int FirstOption(int question);
int LastOption(int question);

// From the title page to the first question, filling in the registration.
void Register(Pupil& pupil, const Registration& registration = {});
// From the question on show to the last one, answering each with the choice
// and moving on; the last is answered and left on show.
void AnswerAll(Pupil& pupil, const Choice& choice);
// Makes the move from the page on show and checks where it led.
void MakeMove(Pupil& pupil, Move move);
// From the last question, answered, to the results page.
void Finish(Pupil& pupil);
// Register, AnswerAll, Finish.
void TakeWholeExam(Pupil& pupil, const Registration& registration, const Choice& choice);

}  // namespace pages
