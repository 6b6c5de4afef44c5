/*
 * Builds the pages in one pass, with two pages before the questions and one after, so question q
 * stands at index q + 1.
 */
#include "window_pages.h"

#include "exam_state.h"
#include "fixed_pages.h"
#include "question_page.h"

namespace layout {

std::vector<Page> WindowPages()
{
    std::vector<Page> pages;
    pages.reserve(exam::kQuestionCount + 3);
    pages.push_back({TitlePageRows(), kTitleTabCaption});
    pages.push_back({RegistrationPageRows(), kTitleTabCaption});
    for (int q = 1; q <= exam::kQuestionCount; ++q)
        pages.push_back({QuestionPageRows(q), QuestionTabCaption(q), q});
    pages.push_back({ResultsPageRows(), kResultsTabCaption});
    return pages;
}

}  // namespace layout
