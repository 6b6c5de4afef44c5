/*
 * Builds the exam window on a clock starting at 09:05:07 and turns walk steps into button clicks.
 */
#include "bench_window.h"

#include <QAbstractButton>
#include <QCoreApplication>

#include "layout/names.h"
#include "page_container.h"
#include "window_controls.h"

BenchWindow::BenchWindow() : clock(QDateTime(QDate(2025, 3, 5), QTime(9, 5, 7)))
{
    window = std::make_unique<TZentu>(state, clock);
    window->FormCreate();
    window->show();
    // Handles the events queued by show() before a benchmark starts timing.
    QCoreApplication::processEvents();
}

BenchWindow::~BenchWindow() = default;

int BenchWindow::pageOnShow() const { return window->pages().pageOnShow(); }

void BenchWindow::fillIn(const pages::Registration& registration) { FillIn(*window, registration); }

void BenchWindow::choose(int question, int option)
{
    find<QAbstractButton>(layout::RadioName(question, option))->click();
}

// The page is read at each call, since the control depends on it.
void BenchWindow::make(pages::Move move) { find<QAbstractButton>(ControlFor(move, pageOnShow()))->click(); }
