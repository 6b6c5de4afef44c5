#pragma once

#include <vector>

#include "layout_row.h"

namespace layout {

// A page of the page container: its controls, its tab caption and the
// question it shows (0 for the title, registration and results pages).
struct Page {
    Rows rows;
    QString caption;
    int question = 0;
};

// The 63 pages in the order the container holds them.
std::vector<Page> WindowPages();

}  // namespace layout
