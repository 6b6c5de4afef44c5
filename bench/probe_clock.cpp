/*
 * Timing and memory helpers for the probes, plus an event filter that reports the first painted
 * frame and then ends the loop.
 */
#include "probe_clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace probe {

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

long long OriginNs(long long fallback)
{
    const char* t0 = std::getenv("EXAM_PROBE_T0_NS");
    return t0 ? std::atoll(t0) : fallback;
}

double Ms(long long ns) { return static_cast<double>(ns) / 1e6; }

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // Zero values are tested first, as the even branch would index before the start. Sorted 1, 2,
    // 4, 9 gives (2 + 4) / 2 = 3.
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

long PeakRssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // "VmHWM: 5120 kB" loses its six-character label and its unit, leaving 5120.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

bool FirstFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && !seen_) {
        // Set before queueing, so a second paint cannot call done_ twice.
        seen_ = true;
        // Runs after the current repaint, and so after the flush of the frame.
        QTimer::singleShot(0, qApp, [this] {
            done_(MonotonicNs());
            QCoreApplication::quit();
        });
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace probe
