/*
 * Replays short scripts of switch and interval changes against a TimerRule and compares what each
 * call returned, then whether the rule runs and which interval it holds. The parameter rows carry
 * the start values, steps and expected results, and a single test body builds a fresh rule per row
 * and applies the steps in order. A separate test pins the lockout constant that belongs to the
 * window.
 */
#include "timer_rule.h"
#include "time_out_lockout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One step: "on" or "off" sets Enabled, a number sets Interval.
struct RuleCase {
    std::string name;
    int interval;
    bool enabled;
    std::vector<std::string> steps;
    // Needs one entry per step, because the whole vectors are compared; {"off", "on"} goes with
    // {true, true}.
    std::vector<bool> periodEnds;  // what each step returned
    // False also for a rule that is switched on with an interval of 0, as the last two rows show.
    bool runs;
    int intervalAfter;
};

class TimerRuleSteps : public testing::TestWithParam<RuleCase> {};

TEST_P(TimerRuleSteps, EndTheRunningPeriodOnlyOnARealChange)
{
    const RuleCase& c = GetParam();
    TimerRule rule(c.interval, c.enabled);
    std::vector<bool> ends;
    for (const std::string& step : c.steps) {
        // A step that is neither word goes to std::stoi, which throws on text such as "onn", so a
        // mistyped step fails its case.
        if (step == "on" || step == "off")
            ends.push_back(rule.setEnabled(step == "on"));
        else
            ends.push_back(rule.setInterval(std::stoi(step)));
    }
    EXPECT_EQ(ends, c.periodEnds);
    EXPECT_EQ(rule.runs(), c.runs);
    EXPECT_EQ(rule.interval(), c.intervalAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, TimerRuleSteps,
    testing::Values(
        RuleCase{"CreatedOn", 60000, true, {}, {}, true, 60000},
        RuleCase{"CreatedOff", 60000, false, {}, {}, false, 60000},
        RuleCase{"OnWhileOnChangesNothing", 60000, true, {"on", "on"}, {false, false}, true, 60000},
        RuleCase{"OffWhileOffChangesNothing", 60000, false, {"off"}, {false}, false, 60000},
        RuleCase{"SameIntervalChangesNothing", 60000, true, {"60000"}, {false}, true, 60000},
        RuleCase{"OffStopsAtOnce", 60000, true, {"off"}, {true}, false, 60000},
        RuleCase{"OffThenOnStartsAFreshPeriod", 60000, true, {"off", "on"}, {true, true}, true, 60000},
        RuleCase{"RestartStepsFromOff", 60000, false, {"off", "on", "60000"}, {false, true, false}, true, 60000},
        RuleCase{"RestartStepsFromOn", 60000, true, {"off", "on", "60000"}, {true, true, false}, true, 60000},
        RuleCase{"NewIntervalWhileOnStartsAFreshPeriod", 60000, true, {"1000"}, {true}, true, 1000},
        RuleCase{"NewIntervalWhileOffWaits", 60000, false, {"1000"}, {false}, false, 1000},
        RuleCase{"IntervalZeroNeverExpires", 1000, true, {"0"}, {true}, false, 0},
        RuleCase{"OnWithIntervalZeroNeverExpires", 0, false, {"on"}, {true}, false, 0}),
    [](const testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

}  // namespace

// The window's figure beside the rules: the engine's figures test sees no header of the window.
TEST(TimeOutLockout, APressWithin200MsOfATimeOutIsKeptOffTheNewPage)
{
    EXPECT_EQ(kTimeOutLockoutMs, 200) << "a press at most 200 ms after a time-limit turn does not act";
}
