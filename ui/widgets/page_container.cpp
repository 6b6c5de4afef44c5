#include "page_container.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>

#include <algorithm>

#include "raised_panel.h"

PageContainer::PageContainer(QWidget* parent)
    : QWidget(parent), tabBar_(new QTabBar(this)), stack_(new QStackedWidget(this)), blank_(new QWidget)
{
    tabBar_->setFocusPolicy(Qt::NoFocus);
    tabBar_->setDrawBase(false);
    tabBar_->setExpanding(false);
    tabBar_->setUsesScrollButtons(false);
    tabBar_->setElideMode(Qt::ElideNone);
    stack_->addWidget(blank_);  // index 0, so page n sits at index n
}

int PageContainer::addPage(QWidget* page, const QString& tabCaption)
{
    stack_->addWidget(page);
    captions_.push_back(tabCaption);
    const int number = flow_.addPage();
    updateView();
    return number;
}

void PageContainer::setInitialPageOnShow(int page)
{
    flow_.select(page);
    updateView();
}

void PageContainer::setTabVisible(int page, bool visible)
{
    if (visible)
        flow_.show(page);
    else
        flow_.hide(page);
    updateView();
}

bool PageContainer::isTabVisible(int page) const { return flow_.isVisible(page); }

int PageContainer::pageOnShow() const { return flow_.pageOnShow(); }

int PageContainer::pageCount() const { return flow_.pageCount(); }

QWidget* PageContainer::page(int number) const
{
    return number >= 1 && number <= pageCount() ? stack_->widget(number) : nullptr;
}

QString PageContainer::tabCaption(int page) const
{
    return page >= 1 && page <= pageCount() ? captions_[static_cast<std::size_t>(page - 1)] : QString();
}

QRect PageContainer::pageAreaRect() const { return stack_->geometry(); }

int PageContainer::stripHeight() const { return std::max(0, height() - kPageArea.height() - kBorder); }

QRect PageContainer::panelRect() const
{
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    const int top = std::max(0, stripHeight() - overlap);
    return QRect(0, top, width(), height() - top);
}

void PageContainer::resizeEvent(QResizeEvent* event)
{
    const int strip = stripHeight();
    tabBar_->setGeometry(0, 0, width(), strip);
    stack_->setGeometry(kBorder, strip, std::max(0, width() - 2 * kBorder), std::max(0, height() - strip - kBorder));
    QWidget::resizeEvent(event);
}

// A classic raised panel in the page colour, whatever the style draws for
// tab widgets, so the pages and their opaque controls share one colour. A
// page change dirties the inside in scattered pieces between the opaque
// controls, and the border only where the tab strip overlaps it.
void PageContainer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QBrush fill = palette().brush(QPalette::Window);
    DrawRaisedPanel(painter, panelRect(), palette(), &fill);
}

// Ctrl+Tab and Ctrl+Shift+Tab reach the container from any control on the
// page on show; they step only through pages whose tab is in the strip.
void PageContainer::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (!ctrl || !tab) {
        QWidget::keyPressEvent(event);
        return;
    }
    const bool backwards = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
    flow_.select(flow_.nextByCtrlTab(backwards));
    updateView();
    event->accept();
}

void PageContainer::updateView()
{
    const int shown = flow_.pageOnShow();
    if (shown == shownInView_)
        return;
    QWidget* focused = window()->focusWidget();
    const bool focusOnPage = focused && stack_->isAncestorOf(focused);
    QWidget* target = stack_->widget(shown);
    stack_->setCurrentWidget(target);
    updateTab(shown);
    shownInView_ = shown;
    if (focusOnPage)
        moveFocusTo(target);
}

void PageContainer::updateTab(int shown)
{
    if (shown == 0) {
        if (tabBar_->count() > 0)
            tabBar_->removeTab(0);
        return;
    }
    const QString& caption = captions_[static_cast<std::size_t>(shown - 1)];
    if (tabBar_->count() == 0)
        tabBar_->addTab(caption);
    else
        tabBar_->setTabText(0, caption);
}

// The focus was on the page that went away. It moves to the first Tab stop
// of the page now on show; with no page on show, or none on it, it is
// cleared, so a page that comes on show later starts without focus.
void PageContainer::moveFocusTo(QWidget* shownPage)
{
    for (QWidget* w = shownPage->nextInFocusChain(); shownPage != blank_ && w != shownPage; w = w->nextInFocusChain()) {
        const bool tabStop = (w->focusPolicy() & Qt::TabFocus) && w->isEnabled();
        if (tabStop && shownPage->isAncestorOf(w) && w->isVisibleTo(shownPage)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    QWidget* focused = window()->focusWidget();
    if (focused && stack_->isAncestorOf(focused))
        focused->clearFocus();
}
