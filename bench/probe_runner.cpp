/*
 * Runs a probe program as a child process and collects its printed figures together with wall
 * time, CPU time and peak memory. RunProbe prepares the environment, forks, drains the child's
 * output, reaps it and parses the line starting at "probe ". Series takes medians over such runs,
 * and Xvfb keeps a virtual X server alive for as long as its object lives.
 */
#include "probe_runner.h"

#include "probe_clock.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace {

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

std::vector<std::string> CurrentEnvironment()
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        // RunProbe appends its own values for these variables. An inherited copy would come
        // earlier in the list and could win in getenv, and an old DISPLAY would reach platforms
        // that set none.
        if (entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind("DISPLAY=", 0) != 0 &&
            entry.rfind("EXAM_PROBE_T0_NS=", 0) != 0)
            env.push_back(entry);
    }
    return env;
}

std::map<std::string, double> ParseProbeLine(const std::string& output)
{
    std::map<std::string, double> values;
    std::istringstream words(output.substr(0, output.find('\n')));
    std::string word;
    while (words >> word) {
        const auto eq = word.find('=');
        // Words without "=" and those starting with "variant" hold no figure: "probe variant=a
        // ms=12.5" gives only ms = 12.5.
        if (eq == std::string::npos || word.compare(0, 7, "variant") == 0)
            continue;
        values[word.substr(0, eq)] = std::atof(word.c_str() + eq + 1);
    }
    return values;
}

std::string ReadAll(int fd)
{
    std::string output;
    char buffer[512];
    // Reads until end of file, which comes once no process holds the pipe's write end; a read
    // interrupted by a signal is retried.
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        output.append(buffer, static_cast<std::size_t>(n));
    }
    return output;
}

}  // namespace

std::string Platform::title() const { return display.empty() ? name : name + " on Xvfb " + display; }

ProbeRun RunProbe(const std::string& probe, const std::string& variant, const Platform& platform)
{
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    std::vector<std::string> env = CurrentEnvironment();
    env.push_back("QT_QPA_PLATFORM=" + platform.name);
    if (!platform.display.empty())
        env.push_back("DISPLAY=" + platform.display);
    // Taken before the fork, so the child's start-up counts, and passed on for the probe to
    // measure from the same origin.
    const long long t0 = MonotonicNs();
    env.push_back("EXAM_PROBE_T0_NS=" + std::to_string(t0));
    // These pointers refer to the strings inside env, so env must not change from here until the
    // child has called execve.
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = probe, arg1 = variant;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};

    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);  // shown only when the probe fails
        close(out[0]);
        close(out[1]);
        execve(probe.c_str(), argv, envp.data());
        // Reached only if execve fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent, and the non-zero status makes the parent throw.
        _exit(127);
    }
    // The parent must drop its own write end, or ReadAll would never see the end of the output.
    close(out[1]);
    // Read before waiting: a child blocked on a full pipe would never exit.
    const std::string output = ReadAll(out[0]);
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    ProbeRun run;
    run.wallMs = static_cast<double>(MonotonicNs() - t0) / 1e6;
    run.peakKb = usage.ru_maxrss;
    run.cpuMs = (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
    // Standard error shares the pipe, so other messages may come before the probe's line.
    const auto line = output.find("probe ");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || line == std::string::npos)
        throw std::runtime_error(probe + " " + variant + " failed on " + platform.name + ": " + output);
    run.probe = ParseProbeLine(output.substr(line));
    return run;
}

std::string SiblingExecutable(const std::string& name)
{
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::filesystem::path path = self.parent_path() / name;
    if (!std::filesystem::exists(path))
        throw std::runtime_error("no " + name + " next to " + self.string());
    return path.string();
}

double Series::median(const std::string& key) const
{
    std::vector<double> v;
    for (const ProbeRun& r : runs) {
        // "wall", "cpu" and "peak" come from the parent's measurements, with peak turned from kB
        // into MB (5120 gives 5). Other keys are looked up in the probe's figures, and runs
        // without the key are left out.
        if (key == "wall")
            v.push_back(r.wallMs);
        else if (key == "cpu")
            v.push_back(r.cpuMs);
        else if (key == "peak")
            v.push_back(static_cast<double>(r.peakKb) / 1024);
        else if (const auto found = r.probe.find(key); found != r.probe.end())
            v.push_back(found->second);
    }
    return probe::Median(v);
}

bool Series::has(const std::string& key) const
{
    // Only the first run is asked for a probe's own key.
    return !runs.empty() && (key == "wall" || key == "cpu" || key == "peak" || runs.front().probe.count(key) != 0);
}

Xvfb::Xvfb()
{
    int fd[2];
    if (pipe(fd) != 0)
        throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ == 0) {
        close(fd[0]);
        const std::string displayFd = std::to_string(fd[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", displayFd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fd[1]);
    std::string number;
    char c;
    // Xvfb writes its chosen display number and a newline once it is ready, so this also waits for
    // start-up: "99" becomes ":99". If it exits first, the pipe closes and number stays empty.
    while (read(fd[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fd[0]);
    if (number.empty())
        throw std::runtime_error("Xvfb did not start (is the xvfb package installed?)");
    display_ = ":" + number;
}

Xvfb::~Xvfb()
{
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}
