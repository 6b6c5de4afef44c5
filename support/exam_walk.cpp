/*
 * Walks a Pupil through the exam, checking each move against the page graph. MakeMove looks up the
 * expected page before anything is pressed, makes the move, then compares the page on show;
 * Register, AnswerAll and Finish are built from it, and TakeWholeExam runs those three in order. A
 * mismatch throws std::logic_error, so a walk stops at its first wrong page.
 */
#include "exam_walk.h"

#include <stdexcept>

#include "exam_facts.h"
#include "question_bank.h"

namespace pages {

namespace {

void ExpectPage(const Pupil& pupil, int page, const char* where)
{
    if (pupil.pageOnShow() != page)
        throw std::logic_error(std::string(where) + ": page " + std::to_string(pupil.pageOnShow()) +
                               " on show, not page " + std::to_string(page));
}

}  // namespace

int KeyedOption(int question) { return exam::GetQuestion(question).KeyedOption; }

int FirstOption(int /*question*/) { return 1; }

int LastOption(int question) { return static_cast<int>(exam::GetQuestion(question).Options.size()); }

void MakeMove(Pupil& pupil, Move move)
{
    const int from = pupil.pageOnShow();
    const std::optional<int> to = PageAfter(from, move);
    if (!to)
        throw std::logic_error("page " + std::to_string(from) + " has no such move");
    pupil.make(move);
    ExpectPage(pupil, *to, "after a move");
}

void Register(Pupil& pupil, const Registration& registration)
{
    ExpectPage(pupil, facts::kTitlePage, "registering");
    MakeMove(pupil, Move::OpenRegistration);
    pupil.fillIn(registration);
    MakeMove(pupil, Move::StartExam);
}

// Starts at the question on show, so an attempt can be resumed midway. From any other page
// QuestionOnPage gives 0, the loop is skipped and the throw at the end is reached.
void AnswerAll(Pupil& pupil, const Choice& choice)
{
    for (int q = facts::QuestionOnPage(pupil.pageOnShow()); q >= 1; ++q) {
        ExpectPage(pupil, facts::QuestionPage(q), "answering");
        const int option = choice(q);
        // On question 60 this throws, since the graph has no time-limit move there.
        if (option == kLeftToTimeLimit) {
            MakeMove(pupil, Move::TimeLimit);
            continue;
        }
        if (option != 0)
            pupil.choose(q, option);
        // The loop's only normal exit: question 60 is answered but not left, because leaving it is
        // Finish's job.
        if (q == facts::kQuestionCount)
            return;
        MakeMove(pupil, Move::Forward);
    }
    throw std::logic_error("answering: no question on show");
}

void Finish(Pupil& pupil)
{
    ExpectPage(pupil, facts::kLastQuestionPage, "finishing");
    for (const Move move : WayToResults())
        MakeMove(pupil, move);
    ExpectPage(pupil, facts::kResultsPage, "finishing");
}

void TakeWholeExam(Pupil& pupil, const Registration& registration, const Choice& choice)
{
    Register(pupil, registration);
    AnswerAll(pupil, choice);
    Finish(pupil);
}

}  // namespace pages
