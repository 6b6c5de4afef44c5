/*
 * Computes the page graph from page numbers alone and keeps no state. MovesFrom is the single
 * source of the edges, and PageAfter searches its result, so the two cannot disagree.
 */
#include "page_graph.h"

#include "exam_facts.h"

namespace pages {

std::vector<Step> MovesFrom(int page)
{
    if (page == facts::kTitlePage)
        return {{Move::OpenRegistration, facts::kRegistrationPage}};
    if (page == facts::kRegistrationPage)
        return {{Move::StartExam, facts::kFirstQuestionPage}};
    const int q = facts::QuestionOnPage(page);
    if (q == 0)
        return {};  // the results page leads nowhere
    // Page 3 (question 1) leads only to page 4, by Forward or TimeLimit; page 62 (question 60)
    // leads back to 61 or on to 63.
    std::vector<Step> moves;
    if (q > 1)
        moves.push_back({Move::Back, page - 1});
    if (q < facts::kQuestionCount) {
        moves.push_back({Move::Forward, page + 1});
        moves.push_back({Move::TimeLimit, page + 1});
    } else {
        moves.push_back({Move::Finish, facts::kResultsPage});
    }
    return moves;
}

std::optional<int> PageAfter(int page, Move move)
{
    for (const Step& step : MovesFrom(page)) {
        if (step.move == move)
            return step.to;
    }
    return std::nullopt;
}

bool NeedsAnswer(Move move) { return move == Move::Forward || move == Move::Finish; }

bool TimersRunOn(int page) { return facts::QuestionOnPage(page) != 0; }

int CurrentQuestionOn(int page)
{
    // FinishExam leaves CurrentQuestion untouched, so it is still 60 on the results page.
    return page == facts::kResultsPage ? facts::kQuestionCount : facts::QuestionOnPage(page);
}

std::vector<Move> WayToResults() { return {Move::Finish}; }

}  // namespace pages
