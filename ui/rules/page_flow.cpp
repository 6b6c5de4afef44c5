/*
 * Keeps one flag per page and the number of the page on show, and every change preserves one
 * invariant: onShow_ names a visible page, or is 0 when no page is visible. Hiding the page on
 * show picks a successor, and adding or showing a page fills an empty place. Page numbers start at
 * 1 while the flags are indexed from 0, hence the page - 1 throughout.
 */
#include "page_flow.h"

#include <algorithm>
#include <stdexcept>
#include <string>

// The flags are sized before the body runs, so a negative count is clamped here and refused below.
PageFlow::PageFlow(int pageCount, int pageOnShow)
    : visible_(static_cast<std::size_t>(std::max(pageCount, 0)), true), onShow_(pageOnShow)
{
    if (pageCount < 0)
        throw std::invalid_argument("PageFlow: negative page count");
    const bool valid = pageCount == 0 ? pageOnShow == 0 : pageOnShow >= 1 && pageOnShow <= pageCount;
    if (!valid)
        throw std::invalid_argument("PageFlow: no such page on show: " + std::to_string(pageOnShow));
}

int PageFlow::addPage()
{
    visible_.push_back(true);
    const int page = pageCount();
    if (onShow_ == 0)
        onShow_ = page;
    return page;
}

void PageFlow::hide(int page)
{
    checkPage(page);
    if (!visible_[page - 1])
        return;
    visible_[page - 1] = false;
    if (page != onShow_)
        return;
    // With pages 1, 2 and 4 visible, hiding 2 brings on 4, and hiding 4 then falls back to 1.
    onShow_ = nextVisibleAfter(page);
    if (onShow_ == 0)
        onShow_ = lastVisible();
}

void PageFlow::show(int page)
{
    checkPage(page);
    if (visible_[page - 1])
        return;
    visible_[page - 1] = true;
    if (onShow_ == 0)
        onShow_ = page;
}

void PageFlow::select(int page)
{
    // Unlike hide and show, a number out of range is ignored here rather than thrown.
    if (isVisible(page))
        onShow_ = page;
}

bool PageFlow::isVisible(int page) const { return page >= 1 && page <= pageCount() && visible_[page - 1]; }

std::vector<int> PageFlow::visibleTabs() const
{
    std::vector<int> tabs;
    for (int page = 1; page <= pageCount(); ++page) {
        if (visible_[page - 1])
            tabs.push_back(page);
    }
    return tabs;
}

int PageFlow::visibleCount() const { return static_cast<int>(std::count(visible_.begin(), visible_.end(), true)); }

int PageFlow::nextByCtrlTab(bool backwards) const
{
    if (onShow_ == 0)
        return 0;
    // The search finds the page on show because a nonzero onShow_ is always visible.
    const std::vector<int> tabs = visibleTabs();
    const auto at = std::find(tabs.begin(), tabs.end(), onShow_) - tabs.begin();
    const auto count = static_cast<std::ptrdiff_t>(tabs.size());
    // Going back is count - 1 steps forward, which keeps the sum from turning negative: with 3
    // tabs, from index 0, (0 + 2) % 3 gives the last.
    const auto step = backwards ? count - 1 : 1;
    return tabs[static_cast<std::size_t>((at + step) % count)];
}

void PageFlow::checkPage(int page) const
{
    if (page < 1 || page > pageCount())
        throw std::out_of_range("PageFlow: no page " + std::to_string(page));
}

int PageFlow::nextVisibleAfter(int page) const
{
    for (int next = page + 1; next <= pageCount(); ++next) {
        if (visible_[next - 1])
            return next;
    }
    return 0;
}

int PageFlow::lastVisible() const
{
    for (int page = pageCount(); page >= 1; --page) {
        if (visible_[page - 1])
            return page;
    }
    return 0;
}
