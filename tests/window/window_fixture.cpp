/*
 * Drives a real main window through mouse events and a clock moved by hand, so a test exercises
 * the window's own handlers. Clicks given by question and option are turned into control names and
 * end in one click by name, which aborts the run if the control is absent or hidden. Queries read
 * the live widgets, so they show what the window holds at that moment.
 */
#include "window_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

#include "component_names.h"
#include "exam_facts.h"
#include "layout/names.h"
#include "page_container.h"
#include "window_controls.h"

namespace names = facts::names;

WindowFixture::WindowFixture(const QDateTime& start) : clock(start)
{
    // The window works on the fixture's own state and clock, which are declared before it and so
    // are destroyed after it.
    window = std::make_unique<TZentu>(state, clock);
    window->FormCreate();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("The main window was not exposed");
}

WindowFixture::~WindowFixture() = default;

void WindowFixture::click(const QString& name) const
{
    QWidget* widget = find(name);
    // A synthesized click goes straight to the widget, so without this check a test could press a
    // control that no pupil can see.
    if (!widget->isVisible())
        qFatal("%s is not visible", qPrintable(name));
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, widget->height() / 2));
}

void WindowFixture::clickOption(int question, int option) const { click(layout::RadioName(question, option)); }

void WindowFixture::clickForward(int question) const { click(layout::ForwardButtonName(question)); }

void WindowFixture::clickBack(int question) const { click(layout::BackButtonName(question)); }

void WindowFixture::startExam(const QString& surname, const QString& givenName, const QString& schoolClass)
{
    pages::Register(*this, {surname.toStdString(), givenName.toStdString(), schoolClass.toStdString()});
}

void WindowFixture::make(pages::Move move)
{
    if (move != pages::Move::TimeLimit) {
        click(ControlFor(move, pageOnShow()));
        return;
    }
    // The limit runs from the page's opening: wait for it tick by tick.
    const int page = pageOnShow();
    // Small steps stop the wait within one interval of the page turning, so the new page keeps
    // nearly all its time. If no turn comes, the loop ends after kTimeLimitMs.
    for (int waited = 0; pageOnShow() == page && waited < facts::kTimeLimitMs; waited += facts::kProgressIntervalMs)
        clock.advance(facts::kProgressIntervalMs);
}

void WindowFixture::fillIn(const pages::Registration& registration) { FillIn(*window, registration); }

int WindowFixture::pageOnShow() const { return window->pages().pageOnShow(); }

QString WindowFixture::tabCaption() const
{
    const QTabBar* bar = window->pages().tabBar();
    // An empty string means there was not exactly one tab, which sets it apart from the
    // single-space caption.
    return bar->count() == 1 ? bar->tabText(0) : QString();
}

int WindowFixture::visibleTabCount() const { return window->pages().tabBar()->count(); }

QString WindowFixture::resultText(const QString& label) const { return find<QLabel>(label)->text(); }
