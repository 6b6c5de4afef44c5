// Start-up of the exam window against a bare Qt window of the same size, on
// the offscreen platform and under Xvfb. Runs each probe alternately as the
// program and as the bare window (A B A B ...), after a few warm-up runs, and
// prints medians, ratios, peak RSS, the start-up budget phase by phase, and
// the start-up goals next to the figures measured.
//
// startup_probe: times run from just before the driver forks the probe, so
// they include exec, dynamic loading and Qt's start. "frame" is the probe's
// own clock at its first painted frame; "wall" is the driver's, from fork
// until the process has exited; "cpu" its user and system time. Peak RSS is
// ru_maxrss of the child from wait4. On a busy machine "cpu" is the steadier
// figure. startup_phases: see the table it prints.
//
// With --baseline-probe, another build's startup_probe (./benchmark --against
// REV builds one) runs in the same rotation as a third variant, so the
// program before and after a change are compared run against run.
//
// Usage: startup_bench [--runs N] [--warmup N] [--platforms offscreen,xcb]
//                      [--window-results window_bench.json]
//                      [--baseline-probe path/to/startup_probe]
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "probe_clock.h"
#include "probe_runner.h"

namespace {

struct Options {
    int runs = 21;
    int warmup = 3;
    std::string platforms = "offscreen,xcb";
    std::string windowResults;
    std::string baselineProbe;  // empty: no baseline
};

// Figures the goals are checked against, by name, as they are measured.
using Figures = std::map<std::string, double>;

struct Variants {
    Series program, bare, baseline;
};

// A B A B ..., or A B C A B C ... with a baseline probe.
Variants RunInterleaved(const std::string& probe, const std::string& baselineProbe, const Platform& platform,
                        const Options& options)
{
    Variants variants;
    const auto round = [&](bool kept) {
        const auto run = [&](Series& series, const std::string& path, const char* variant) {
            ProbeRun result = RunProbe(path, variant, platform);
            if (kept)
                series.runs.push_back(std::move(result));
        };
        run(variants.program, probe, "program");
        run(variants.bare, probe, "bare");
        if (!baselineProbe.empty())
            run(variants.baseline, baselineProbe, "program");
    };
    for (int i = 0; i < options.warmup; ++i)
        round(false);
    for (int i = 0; i < options.runs; ++i)
        round(true);
    return variants;
}

void CompareFirstFrames(const Platform& platform, const Options& options, Figures& figures)
{
    const Variants variants =
        RunInterleaved(SiblingExecutable("startup_probe"), options.baselineProbe, platform, options);
    std::printf("\n%s: %d interleaved runs each, medians (ms from fork; MB)\n", platform.title().c_str(), options.runs);
    std::printf("  %-8s %8s %8s %8s %8s %8s %8s %8s %8s %9s\n", "", "main", "app", "built", "created", "frame", "wall",
                "cpu", "build", "peak RSS");
    for (const auto& [name, s] : {std::pair{"bare", &variants.bare}, std::pair{"program", &variants.program},
                                  std::pair{"baseline", &variants.baseline}}) {
        if (s->runs.empty())
            continue;
        std::printf("  %-8s %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f %6.1f MB\n", name, s->median("main_ms"),
                    s->median("app_ms"), s->median("built_ms"), s->median("created_ms"), s->median("frame_ms"),
                    s->median("wall"), s->median("cpu"), s->median("build_ms"), s->median("peak"));
    }
    const double ratio = variants.program.median("frame_ms") / variants.bare.median("frame_ms");
    std::printf("  program / bare: first frame %.2f, wall %.2f, cpu %.2f\n", ratio,
                variants.program.median("wall") / variants.bare.median("wall"),
                variants.program.median("cpu") / variants.bare.median("cpu"));
    if (!variants.baseline.runs.empty()) {
        std::printf("  program / baseline: first frame %.2f, build %.2f, cpu %.2f, peak RSS %+.1f MB\n",
                    variants.program.median("frame_ms") / variants.baseline.median("frame_ms"),
                    variants.program.median("build_ms") / variants.baseline.median("build_ms"),
                    variants.program.median("cpu") / variants.baseline.median("cpu"),
                    variants.program.median("peak") - variants.baseline.median("peak"));
    }
    figures["frame_ratio_" + platform.name] = ratio;
    figures["build_cold_" + platform.name] = variants.program.median("build_ms");
    figures["peak_" + platform.name] = variants.program.median("peak");
}

// One line of the start-up budget: a figure of startup_phases, or a
// difference of two taken within each run.
struct Phase {
    std::string key;
    const char* label;
    std::string minus{};
};

// In the order the program meets them; the bare window has only some.
const std::vector<Phase> kColdPhases{
    {"exec", "exec to main: loading, relocation, static init"},
    {"qapp", "QApplication: platform and style plugins"},
    {"translation", "Qt's Russian translation loaded"},
    {"fontdb", "font database first use (fontconfig)"},
    {"fonts", "7 fonts resolved and opened"},
    {"text", "first text measured in each of the 7 fonts"},
    {"icon", "icon: its 7 images (the window builds it again)"},
    {"style", "style first use: 4 controls polished"},
    {"tables", "window tables: rows of footer and 63 pages"},
    {"window", "TZentu built on all of the above"},
    {"formcreate", "FormCreate"},
    {"polish", "style polish of the window (ensurePolished)"},
    {"show", "show: native window, show events"},
    {"frame_pictures", "first frame: picture boxes (the title picture painted)"},
    {"frame_rest", "first frame: everything else"},
    {"frame", "show to first frame flushed"},
    {"total", "fork to first frame"},
    {"hwm_mb", "peak RSS at first frame (MB, not ms)"},
};

// Warm: after the first frame, same process, medians of its rounds.
const std::vector<Phase> kWarmPhases{
    {"w_window", "TZentu built"},
    {"w_polish", "its style polish (ensurePolished)"},
    {"w_tables", "window tables"},
    {"w_icon", "icon built (each TZentu builds it again)"},
    {"w_title_in_place", "title picture taken from the program's data"},
    {"w_rows", "rows through WindowBuilder (no container, no wiring)"},
    {"w_rows_silent", "  the same, rows without accessible texts"},
    {"w_rows_sized", "  the same, every size given: no text measured"},
    {"w_rows_a11y_on", "  the same, accessibility active"},
    {"w_rows", "  => accessible texts set", "w_rows_silent"},
    {"w_rows", "  => text measurement in the builder", "w_rows_sized"},
    {"window", "cold TZentu - warm: code first touched, first allocations", "w_window"},
};

double PhaseMedian(const Series& series, const Phase& phase)
{
    if (phase.minus.empty())
        return series.median(phase.key);
    std::vector<double> differences;
    for (const ProbeRun& run : series.runs)
        differences.push_back(run.probe.at(phase.key) - run.probe.at(phase.minus));
    return probe::Median(differences);
}

bool SeriesHas(const Series& series, const Phase& phase)
{
    return series.has(phase.key) && (phase.minus.empty() || series.has(phase.minus));
}

// A figure column: the median, or blank where the series lacks the figure.
void PrintCell(const Series& series, const Phase& phase, const char* format)
{
    if (SeriesHas(series, phase))
        std::printf(format, PhaseMedian(series, phase));
    else
        std::printf("%10s", "");
}

// Times of program and bare; for phases that count them, the minor page
// faults of each.
void PrintPhases(const std::vector<Phase>& phases, const Variants& variants)
{
    for (const Phase& phase : phases) {
        if (!SeriesHas(variants.program, phase))
            continue;
        const Phase faults{phase.key + "_pf", phase.label};
        std::printf("  %-62s", phase.label);
        PrintCell(variants.program, phase, "%10.2f");
        PrintCell(variants.bare, phase, "%10.2f");
        PrintCell(variants.program, faults, "%10.0f");
        PrintCell(variants.bare, faults, "%10.0f");
        std::printf("\n");
    }
}

void PrintBudget(const Platform& platform, const Options& options, Figures& figures)
{
    const Variants variants = RunInterleaved(SiblingExecutable("startup_phases"), "", platform, options);
    std::printf("\nStart-up budget, %s: startup_phases, %d interleaved fresh processes each, medians (ms)\n",
                platform.title().c_str(), options.runs);
    std::printf("  %-62s%10s%10s%10s%10s\n", "cold, in the order met (first build in a fresh process)", "program",
                "bare", "faults", "bare");
    PrintPhases(kColdPhases, variants);
    std::printf("  %-62s%10s\n", "warm, same process after the first frame", "program");
    PrintPhases(kWarmPhases, variants);
    figures["build_warm_" + platform.name] = variants.program.median("w_window");
}

// The steady-state figures of window_bench, from its JSON output.
void ReadWindowResults(const std::string& path, Figures& figures)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path);
    const std::map<std::string, double> toMs{{"ns", 1e-6}, {"us", 1e-3}, {"ms", 1}, {"s", 1e3}};
    for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).object().value("benchmarks").toArray()) {
        const QJsonObject result = value.toObject();
        const std::string unit = result.value("time_unit").toString().toStdString();
        if (toMs.count(unit))
            figures[result.value("name").toString().toStdString()] =
                result.value("real_time").toDouble() * toMs.at(unit);
    }
}

struct Goal {
    const char* what;
    std::string figure;
    double limit;
    const char* unit;
};

const std::vector<Goal> kGoals{
    {"first frame program / bare, Xvfb", "frame_ratio_xcb", 1.6, "x"},
    {"first frame program / bare, offscreen", "frame_ratio_offscreen", 2.0, "x"},
    {"window build, warm (offscreen)", "build_warm_offscreen", 10, "ms"},
    {"window build, cold: first in a fresh process (offscreen)", "build_cold_offscreen", 15, "ms"},
    {"window build, cold (Xvfb)", "build_cold_xcb", 15, "ms"},
    {"peak RSS under Xvfb", "peak_xcb", 34, "MB"},
    {"page change by the forward button, with repaint", "PageChange/1", 0.5, "ms"},
    {"progress tick over sixty bars, no repaint", "ProgressTick/0", 0.05, "ms"},
};

void PrintGoals(const Figures& figures)
{
    std::printf("\nGoals: measured against the limit\n");
    for (const Goal& goal : kGoals) {
        const auto found = figures.find(goal.figure);
        if (found == figures.end()) {
            std::printf("  %-58s %9s   at most %g %s\n", goal.what, "-", goal.limit, goal.unit);
            continue;
        }
        std::printf("  %-58s %9.3f %s at most %g %s: %s\n", goal.what, found->second, goal.unit, goal.limit, goal.unit,
                    found->second <= goal.limit ? "met" : "NOT met");
    }
}

Options ParseOptions(int argc, char* argv[])
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--runs")
            options.runs = std::max(1, std::atoi(argv[i + 1]));
        else if (flag == "--warmup")
            options.warmup = std::max(0, std::atoi(argv[i + 1]));
        else if (flag == "--platforms")
            options.platforms = argv[i + 1];
        else if (flag == "--window-results")
            options.windowResults = argv[i + 1];
        else if (flag == "--baseline-probe")
            options.baselineProbe = argv[i + 1];
        else
            throw std::runtime_error("unknown option " + flag);
    }
    return options;
}

void Measure(const Platform& platform, const Options& options, Figures& figures)
{
    CompareFirstFrames(platform, options, figures);
    PrintBudget(platform, options, figures);
}

}  // namespace

int main(int argc, char* argv[])
{
    try {
        const Options options = ParseOptions(argc, argv);
        Figures figures;
        if (!options.windowResults.empty())
            ReadWindowResults(options.windowResults, figures);
        std::printf(
            "Start-up to the first painted frame: the exam window against a bare 1280 x 730 window.\n"
            "Columns: main() entered, QApplication built, window built, FormCreate done,\n"
            "first frame flushed, process exited (wall); build: the window's build alone.\n");
        if (options.platforms.find("offscreen") != std::string::npos)
            Measure({"offscreen", ""}, options, figures);
        if (options.platforms.find("xcb") != std::string::npos) {
            const Xvfb server;
            Measure({"xcb", server.display()}, options, figures);
        }
        PrintGoals(figures);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
