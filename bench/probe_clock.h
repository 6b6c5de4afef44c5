#pragma once
// What the start-up probes share: the monotonic clock the driver also reads,
// medians, the peak resident memory, and a filter that ends the event loop once a
// window's first frame has been painted and flushed.
#include <QObject>

#include <functional>
#include <utility>
#include <vector>

namespace probe {

// CLOCK_MONOTONIC in nanoseconds, the clock of EXAM_PROBE_T0_NS.
long long MonotonicNs();

// The driver's fork time from EXAM_PROBE_T0_NS, or else `fallback`.
long long OriginNs(long long fallback);

// Nanoseconds to milliseconds.
double Ms(long long ns);

// The middle value; the mean of the two middle ones for an even count; 0 for none.
double Median(std::vector<double> values);

// Peak resident memory so far, in kB, from /proc/self/status; -1 if unknown.
long PeakRssKb();

// Installed on a window: at its first paint, once that frame is flushed,
// calls `done` with the time and ends the event loop.
class FirstFrame : public QObject {
public:
    explicit FirstFrame(std::function<void(long long)> done) : done_(std::move(done)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(long long)> done_;
    bool seen_ = false;
};

}  // namespace probe
