#pragma once
// Runs a start-up probe in a fresh process and reads its one line of figures;
// starts a private Xvfb; medians over runs.
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

struct ProbeRun {
    std::map<std::string, double> probe;  // the probe's own figures, by name
    double wallMs = 0;                    // from fork until the process has exited
    double cpuMs = 0;                     // user + system time of the whole process
    long peakKb = 0;                      // ru_maxrss from wait4
};

// Where a probe runs: a Qt platform and, for xcb, the X display.
struct Platform {
    std::string name;
    std::string display;
    std::string title() const;
};

// Forks and execs `probe` with `variant` as its one argument and
// EXAM_PROBE_T0_NS set to the moment just before the fork. Throws when the
// probe fails or prints no "probe " line.
ProbeRun RunProbe(const std::string& probe, const std::string& variant, const Platform& platform);

// The path of an executable next to this one; throws if it is not there.
std::string SiblingExecutable(const std::string& name);

// Runs of one probe variant; medians by figure name, with "wall", "cpu" and
// "peak" (MB) for the driver's own. A figure missing from a run is skipped.
struct Series {
    std::vector<ProbeRun> runs;
    double median(const std::string& key) const;
    bool has(const std::string& key) const;
};

// Its own Xvfb on a display it picks itself; stopped on destruction.
class Xvfb {
public:
    Xvfb();
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};
