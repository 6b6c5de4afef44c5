#pragma once

// For this long after the time limit turned the page, a press does not act
// on the page that came: no pupil sees a new page and reacts to it so soon
// (the fastest visual reactions take some 150 to 180 ms, and the page is on
// the screen a frame after the turn at the earliest), so the press was begun
// for the page before.
// Intended: see docs/rules.md, "A click as the time runs out".
inline constexpr int kTimeOutLockoutMs = 200;
