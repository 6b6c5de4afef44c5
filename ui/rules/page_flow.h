#pragma once

#include <vector>

// Which pages of a tabbed notebook have their tab in the strip and which page
// is on show, with the rules a pupil sees: the strip never lets a hidden page
// come on show. Pages are numbered from 1; 0 means "no page on show".
class PageFlow {
public:
    // Pages 1..pageCount, all with their tab in the strip, pageOnShow on show
    // (0 only when pageCount is 0).
    explicit PageFlow(int pageCount = 0, int pageOnShow = 0);

    // Appends a page with its tab in the strip; it comes on show only when no
    // other page is on show. Returns its number.
    int addPage();

    // Takes the tab out of the strip. When the page was on show, the tab now
    // standing at its position comes on show, or the last tab if it was last.
    void hide(int page);
    // Puts the tab into the strip; it comes on show only if none was on show.
    void show(int page);
    // Brings a page whose tab is in the strip on show; others are ignored.
    void select(int page);

    bool isVisible(int page) const;
    int pageOnShow() const { return onShow_; }
    int pageCount() const { return static_cast<int>(visible_.size()); }
    std::vector<int> visibleTabs() const;
    int visibleCount() const;

    // The page Ctrl+Tab (or Ctrl+Shift+Tab when backwards) steps to: the next
    // (previous) tab in the strip, wrapping round; the same page when it is the
    // only tab; 0 when none is on show.
    int nextByCtrlTab(bool backwards) const;

private:
    void checkPage(int page) const;
    int nextVisibleAfter(int page) const;
    int lastVisible() const;

    std::vector<bool> visible_;  // index page - 1
    int onShow_ = 0;
};
