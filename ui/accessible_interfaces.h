#pragma once

namespace accessibility {

// Announces the main window to assistive technology as a frame named by its
// caption; Qt calls a plain top-level QWidget a filler. Takes effect for
// objects first queried afterwards. Safe to call more than once.
void InstallInterfaces();

}  // namespace accessibility
