/*
 * Tests PageFlow, which tracks which numbered pages have a visible tab and which one is on show,
 * without any window. Tables of cases run hide and show sequences and Ctrl+Tab steps; single tests
 * cover a long reset, range checks, adding and selecting pages. Throughout, pages count from 1 and
 * 0 means that no page is on show.
 */
#include "page_flow.h"

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One step: +p shows page p, -p hides it.
struct FlowCase {
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    std::string name;
    int pageCount;
    int initialOnShow;
    std::vector<int> steps;
    int expectedOnShow;
    // In ascending page order, as visibleTabs() is compared element by element.
    std::vector<int> expectedTabs;
};

void Apply(PageFlow& flow, const std::vector<int>& steps)
{
    for (int step : steps) {
        // A step of 0 would end up as hide(0), which throws, so the tables must not hold one.
        if (step > 0)
            flow.show(step);
        else
            flow.hide(-step);
    }
}

class PageFlowSequence : public testing::TestWithParam<FlowCase> {};

TEST_P(PageFlowSequence, EndsWithExpectedPageOnShowAndTabs)
{
    const FlowCase& c = GetParam();
    PageFlow flow(c.pageCount, c.initialOnShow);
    Apply(flow, c.steps);
    EXPECT_EQ(flow.pageOnShow(), c.expectedOnShow);
    EXPECT_EQ(flow.visibleTabs(), c.expectedTabs);
    EXPECT_EQ(flow.visibleCount(), static_cast<int>(c.expectedTabs.size()));
}

// Hiding the page on show picks the next visible tab: from page 2, with 3 and 4 already hidden,
// that is 5. If no later tab is left, the last remaining one is taken: with 4 hidden, hiding 5
// gives 3. Showing a page changes the one on show only if the strip was empty.
INSTANTIATE_TEST_SUITE_P(
    HideAndShow, PageFlowSequence,
    testing::Values(FlowCase{"NothingChanged", 5, 3, {}, 3, {1, 2, 3, 4, 5}},
                    FlowCase{"HidingAnotherPageKeepsPageOnShow", 5, 3, {-1, -5}, 3, {2, 3, 4}},
                    FlowCase{"HidingPageOnShowSelectsNextTab", 5, 3, {-3}, 4, {1, 2, 4, 5}},
                    FlowCase{"NextTabSkipsHiddenOnes", 5, 2, {-3, -4, -2}, 5, {1, 5}},
                    FlowCase{"HidingLastTabOnShowSelectsNewLastTab", 5, 5, {-4, -5}, 3, {1, 2, 3}},
                    FlowCase{"HidingOnlyTabLeavesNoPageOnShow", 3, 2, {-1, -3, -2}, 0, {}},
                    FlowCase{"ShowingIntoEmptyStripPutsPageOnShow", 3, 2, {-1, -2, -3, +2}, 2, {2}},
                    FlowCase{"ShowingWhileAnotherOnShowKeepsIt", 4, 2, {-4, +4}, 2, {1, 2, 3, 4}},
                    FlowCase{"ShowingVisiblePageChangesNothing", 4, 2, {+1, +2}, 2, {1, 2, 3, 4}},
                    FlowCase{"HidingHiddenPageChangesNothing", 4, 2, {-3, -3}, 2, {1, 2, 4}},
                    FlowCase{"PageChangeIsHideThenShow", 4, 2, {-1, -3, -4, -2, +3}, 3, {3}},
                    FlowCase{"GoingBackIsHideThenShowOfEarlierPage", 4, 2, {-1, -3, -4, -2, +4, -4, +3}, 3, {3}}),
    [](const testing::TestParamInfo<FlowCase>& info) { return info.param.name; });

TEST(PageFlow, ResetSequenceLeavesOnlyTitlePageOnShow)
{
    PageFlow flow(63, 62);
    // Page 1 is visible already, so this must leave page 62 on show.
    flow.show(1);
    EXPECT_EQ(flow.pageOnShow(), 62);
    for (int page = 2; page <= 63; ++page) {
        flow.hide(page);
        // Page 62 stays on show while 2 to 61 go. Hiding 62 selects 63, the next tab, and hiding
        // 63 falls back to 1, the only tab left.
        const int expected = page < 62 ? 62 : page == 62 ? 63 : 1;
        ASSERT_EQ(flow.pageOnShow(), expected) << "after hiding page " << page;
    }
    EXPECT_EQ(flow.visibleTabs(), std::vector<int>{1});
    EXPECT_TRUE(flow.isVisible(1));
    EXPECT_FALSE(flow.isVisible(62));
}

TEST(PageFlow, StartsWithAllTabsVisible)
{
    PageFlow flow(63, 62);
    std::vector<int> all(63);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(flow.visibleTabs(), all);
    EXPECT_EQ(flow.pageOnShow(), 62);
}

TEST(PageFlow, IsVisibleIsFalseOutsideTheRange)
{
    // Asking about a page that does not exist is harmless, whereas hiding or showing one throws.
    PageFlow flow(3, 1);
    EXPECT_FALSE(flow.isVisible(0));
    EXPECT_FALSE(flow.isVisible(4));
}

TEST(PageFlow, RejectsPagesOutsideTheRange)
{
    PageFlow flow(3, 1);
    EXPECT_THROW(flow.hide(0), std::out_of_range);
    EXPECT_THROW(flow.show(4), std::out_of_range);
    // A bad starting page is an invalid argument, a different exception from the one for a bad
    // page later on.
    EXPECT_THROW(PageFlow(3, 4), std::invalid_argument);
    EXPECT_THROW(PageFlow(3, 0), std::invalid_argument);
}

TEST(PageFlow, AddedPageComesOnShowOnlyIntoEmptyStrip)
{
    // Starts without pages. The first one added comes on show, the second does not.
    PageFlow flow;
    EXPECT_EQ(flow.pageOnShow(), 0);
    EXPECT_EQ(flow.addPage(), 1);
    EXPECT_EQ(flow.addPage(), 2);
    EXPECT_EQ(flow.pageOnShow(), 1);
    flow.hide(1);
    flow.hide(2);
    // Hidden pages keep their numbers, so the new one is 3, and it comes on show because the strip
    // was empty.
    EXPECT_EQ(flow.addPage(), 3);
    EXPECT_EQ(flow.pageOnShow(), 3);
}

TEST(PageFlow, SelectBringsOnlyVisiblePagesOnShow)
{
    PageFlow flow(4, 1);
    flow.hide(3);
    // Selecting a hidden page is ignored: it neither throws nor shows the page.
    flow.select(3);
    EXPECT_EQ(flow.pageOnShow(), 1);
    flow.select(4);
    EXPECT_EQ(flow.pageOnShow(), 4);
}

struct CtrlTabCase {
    std::string name;
    std::vector<int> hidden;
    // The page on show before the hiding; the case that hides it too ends with none on show and
    // expects 0.
    int onShow;
    bool backwards;
    int expected;
};

class PageFlowCtrlTab : public testing::TestWithParam<CtrlTabCase> {};

TEST_P(PageFlowCtrlTab, StepsOnlyThroughVisibleTabs)
{
    const CtrlTabCase& c = GetParam();
    PageFlow flow(5, c.onShow);
    for (int page : c.hidden)
        flow.hide(page);
    EXPECT_EQ(flow.nextByCtrlTab(c.backwards), c.expected);
}

// Steps wrap around at both ends and pass over hidden tabs: with 1 hidden, forward from 5 gives 2;
// with 5 hidden, backward from 1 gives 4. A lone tab leads to itself.
INSTANTIATE_TEST_SUITE_P(Steps, PageFlowCtrlTab,
                         testing::Values(CtrlTabCase{"Forward", {}, 2, false, 3},
                                         CtrlTabCase{"Backward", {}, 2, true, 1},
                                         CtrlTabCase{"ForwardSkipsHidden", {3, 4}, 2, false, 5},
                                         CtrlTabCase{"ForwardWraps", {1}, 5, false, 2},
                                         CtrlTabCase{"BackwardWraps", {5}, 1, true, 4},
                                         CtrlTabCase{"OnlyTabStaysForward", {1, 2, 4, 5}, 3, false, 3},
                                         CtrlTabCase{"OnlyTabStaysBackward", {1, 2, 4, 5}, 3, true, 3},
                                         CtrlTabCase{"NoPageOnShow", {1, 2, 3, 4, 5}, 3, false, 0}),
                         [](const testing::TestParamInfo<CtrlTabCase>& info) { return info.param.name; });

}  // namespace
