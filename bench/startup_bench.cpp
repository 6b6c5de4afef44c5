// Start-up of the exam window against a bare Qt window of the same size, on
// the offscreen platform and under Xvfb. Runs startup_probe alternately as
// the program and as the bare window (A B A B ...), after a few warm-up runs,
// and prints medians, ratios and peak RSS.
//
// Times run from just before the driver forks the probe, so they include
// exec, dynamic loading and Qt's start. "frame" is the probe's own clock at its
// first painted frame; "wall" is the driver's, from fork until the process
// has exited; "cpu" its user and system time. Peak RSS is ru_maxrss of the
// child from wait4. On a busy machine "cpu" is the steadier figure.
//
// Usage: startup_bench [--runs N] [--warmup N] [--platforms offscreen,xcb]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

struct Run {
    std::map<std::string, double> probe;  // the probe's own phase times
    double wallMs = 0;
    double cpuMs = 0;  // user + system time of the whole process
    long peakKb = 0;
};

std::vector<std::string> CurrentEnvironment()
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind("DISPLAY=", 0) != 0 &&
            entry.rfind("EXAM_PROBE_T0_NS=", 0) != 0)
            env.push_back(entry);
    }
    return env;
}

std::map<std::string, double> ParseProbeLine(const std::string& output)
{
    std::map<std::string, double> values;
    std::istringstream words(output);
    std::string word;
    while (words >> word) {
        const auto eq = word.find('=');
        if (eq == std::string::npos || word.compare(0, 7, "variant") == 0)
            continue;
        values[word.substr(0, eq)] = std::atof(word.c_str() + eq + 1);
    }
    return values;
}

Run RunProbe(const std::string& probe, bool bare, const std::string& platform, const std::string& display)
{
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    std::vector<std::string> env = CurrentEnvironment();
    env.push_back("QT_QPA_PLATFORM=" + platform);
    if (!display.empty())
        env.push_back("DISPLAY=" + display);
    const long long t0 = MonotonicNs();
    env.push_back("EXAM_PROBE_T0_NS=" + std::to_string(t0));
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = probe, arg1 = bare ? "bare" : "program";
    char* argv[] = {arg0.data(), arg1.data(), nullptr};

    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);  // shown only when the probe fails
        close(out[0]);
        close(out[1]);
        execve(probe.c_str(), argv, envp.data());
        _exit(127);
    }
    close(out[1]);
    std::string output;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        output.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Run run;
    run.wallMs = static_cast<double>(MonotonicNs() - t0) / 1e6;
    run.peakKb = usage.ru_maxrss;
    run.cpuMs = (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || output.find("probe ") == std::string::npos)
        throw std::runtime_error("the probe failed on " + platform + ": " + output);
    run.probe = ParseProbeLine(output.substr(output.find("probe ")));
    return run;
}

// Its own Xvfb on a display it picks itself; stopped on destruction.
class Xvfb {
public:
    Xvfb()
    {
        int fd[2];
        if (pipe(fd) != 0)
            throw std::runtime_error("pipe failed");
        pid_ = fork();
        if (pid_ == 0) {
            close(fd[0]);
            const std::string displayFd = std::to_string(fd[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", displayFd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fd[1]);
        std::string number;
        char c;
        while (read(fd[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fd[0]);
        if (number.empty())
            throw std::runtime_error("Xvfb did not start (is the xvfb package installed?)");
        display_ = ":" + number;
    }
    ~Xvfb()
    {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Series {
    std::vector<Run> runs;
    double median(const std::string& key) const
    {
        std::vector<double> v;
        for (const Run& r : runs)
            v.push_back(key == "wall"   ? r.wallMs
                        : key == "cpu"  ? r.cpuMs
                        : key == "peak" ? static_cast<double>(r.peakKb) / 1024
                                        : r.probe.at(key));
        return Median(v);
    }
};

void Compare(const std::string& probe, const std::string& platform, const std::string& display, int runs, int warmup)
{
    for (int i = 0; i < warmup; ++i) {
        RunProbe(probe, false, platform, display);
        RunProbe(probe, true, platform, display);
    }
    Series program, bare;
    for (int i = 0; i < runs; ++i) {
        program.runs.push_back(RunProbe(probe, false, platform, display));
        bare.runs.push_back(RunProbe(probe, true, platform, display));
    }
    std::printf("\n%s%s: %d interleaved runs each, medians (ms from fork; MB)\n", platform.c_str(),
                display.empty() ? "" : (" on Xvfb " + display).c_str(), runs);
    std::printf("  %-8s %8s %8s %8s %8s %8s %8s %8s %9s\n", "", "main", "app", "built", "created", "frame", "wall",
                "cpu", "peak RSS");
    for (const auto& [name, s] : {std::pair{"bare", &bare}, std::pair{"program", &program}}) {
        std::printf("  %-8s %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f %6.1f MB\n", name, s->median("main_ms"),
                    s->median("app_ms"), s->median("built_ms"), s->median("created_ms"), s->median("frame_ms"),
                    s->median("wall"), s->median("cpu"), s->median("peak"));
    }
    std::printf("  program / bare: first frame %.2f, wall %.2f, cpu %.2f\n",
                program.median("frame_ms") / bare.median("frame_ms"), program.median("wall") / bare.median("wall"),
                program.median("cpu") / bare.median("cpu"));
}

std::string ProbePath(const char* argv0)
{
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::filesystem::path probe = self.parent_path() / "startup_probe";
    if (!std::filesystem::exists(probe))
        throw std::runtime_error(std::string(argv0) + ": no startup_probe next to it");
    return probe.string();
}

}  // namespace

int main(int argc, char* argv[])
{
    int runs = 21, warmup = 3;
    std::string platforms = "offscreen,xcb";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--runs")
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (flag == "--warmup")
            warmup = std::max(0, std::atoi(argv[i + 1]));
        else if (flag == "--platforms")
            platforms = argv[i + 1];
    }
    try {
        const std::string probe = ProbePath(argv[0]);
        std::printf("Start-up to the first painted frame: the exam window against a bare 1280 x 730 window.\n"
                    "Columns: main() entered, QApplication built, window built, FormCreate done,\n"
                    "first frame flushed, process exited (wall).\n");
        if (platforms.find("offscreen") != std::string::npos)
            Compare(probe, "offscreen", "", runs, warmup);
        if (platforms.find("xcb") != std::string::npos) {
            const Xvfb server;
            Compare(probe, "xcb", server.display(), runs, warmup);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
