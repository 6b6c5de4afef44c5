#pragma once

#include "page_flow.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <vector>

class QStackedWidget;
class QTabBar;

// A tabbed notebook that shows only the tab of the page on show. Which page is
// on show follows PageFlow, never the tab strip: the strip holds at most one
// tab and takes no focus, so clicks, the wheel and keys on it change nothing,
// and nothing is connected to its signals.
class PageContainer : public QWidget {
    Q_OBJECT

public:
    // The page area when the container is 1282 x 666.
    static constexpr QSize kPageArea{1274, 634};
    static constexpr int kBorder = 4;  // panel border left, right and bottom

    explicit PageContainer(QWidget* parent = nullptr);

    // Takes ownership of the page; returns its number, counted from 1.
    int addPage(QWidget* page, const QString& tabCaption);
    // Brings a page whose tab is in the strip on show, as the window starts
    // out; a page whose tab is out of the strip is ignored.
    void setInitialPageOnShow(int page);

    // Puts the page's tab into the strip or takes it out (PageFlow's rules);
    // throws std::out_of_range for a page that does not exist.
    void setTabVisible(int page, bool visible);
    bool isTabVisible(int page) const;
    int pageOnShow() const;  // 0: none
    int pageCount() const;

    QWidget* page(int number) const;
    QString tabCaption(int page) const;
    QRect pageAreaRect() const;
    QTabBar* tabBar() const { return tabBar_; }
    const PageFlow& flow() const { return flow_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int stripHeight() const;
    QRect panelRect() const;
    void updateView();
    void updateTab(int shown);
    void moveFocusTo(QWidget* shownPage);

    PageFlow flow_;
    QTabBar* tabBar_;
    QStackedWidget* stack_;
    QWidget* blank_;  // on show while no page is
    std::vector<QString> captions_;
    int shownInView_ = 0;
};
