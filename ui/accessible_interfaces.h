#pragma once

namespace accessibility {

// Gives assistive technology what Qt's own accessible interfaces get wrong for
// this window: the main window is announced as a frame named by its caption
// (Qt calls a plain top-level QWidget a filler), and each per-question
// progress bar as a progress bar whose value a screen reader reads when asked
// and is never told about. Takes effect for objects first queried afterwards,
// so it must run before the window is built. Safe to call more than once.
void InstallInterfaces();

}  // namespace accessibility
