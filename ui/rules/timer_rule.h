#pragma once

// The rules of the window's periodic timers, apart from any clock: setting
// Enabled or Interval to the value already held changes nothing; switching
// on starts a fresh period (first expiry one full interval later, then every
// interval); switching off stops at once; a new interval while on starts a
// fresh period; an interval of 0 or less never expires.
// Intended: see docs/rules.md, "Timer rules".
class TimerRule {
public:
    TimerRule(int intervalMs, bool enabled) : interval_(intervalMs), enabled_(enabled) {}

    // Each returns true when the period running so far ends here; a fresh one
    // then begins at once if runs().
    [[nodiscard]] bool setEnabled(bool on);
    [[nodiscard]] bool setInterval(int ms);

    bool enabled() const { return enabled_; }
    int interval() const { return interval_; }
    // Whether expiries are due at all.
    bool runs() const { return enabled_ && interval_ > 0; }

private:
    int interval_;
    bool enabled_;
};
