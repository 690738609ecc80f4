// Runs blockhop and the bare-Allegro baseline in turn on the X server named by
// DISPLAY, and compares what each whole process costs: the time from its start
// to its first frame on screen, its CPU time per second of play with no input
// and with the up arrow held, and its peak resident memory. With
// BLOCKHOP_SCALE set, both draw their picture that many times as large.
//
// usage: blockhop_procbench GAME BASELINE ROUNDS SECONDS CPU_TARGET
//   CPU_TARGET: the largest ratio of the game's CPU time to the baseline's

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sched.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// The game's background, as a 24-bit TrueColor pixel, and a spot where both
// pictures show it.
constexpr unsigned long skyBlue = 0x80C0FF;
constexpr int probeX = 600;
constexpr int probeY = 20;
constexpr auto patience = std::chrono::seconds(30);

struct Sample {
    double firstFrameMs;
    double idleCpuMsPerS;
    double heldCpuMsPerS;
    double peakRssMiB;
};

// A row of the table: the measurement and the largest ratio to the baseline
// that the game may reach. The CPU rows' limit is given on the command line,
// since it depends on how many CPUs the renderer could spread over.
struct Metric {
    const char* label;
    double Sample::*value;
    double target;
};

constexpr double firstFrameTarget = 1.05;
constexpr double memoryTarget = 1.02;

[[noreturn]] void fail(const std::string& why) {
    std::cerr << "blockhop_procbench: " << why << '\n';
    std::exit(1);
}

// Starts argv with its standard output thrown away (the game's progress texts).
pid_t start(std::vector<const char*> argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr,
                                   const_cast<char* const*>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        fail(std::string("cannot start ") + argv[0]);
    }
    return pid;
}

// Presses or releases a key, as the X server's own input would.
void xdotool(const char* action, const char* key) {
    int status = 0;
    if (waitpid(start({"xdotool", action, key}), &status, 0) < 0 || status != 0) {
        fail(std::string("xdotool ") + action + " " + key + " failed");
    }
}

// Looks without reaping, so that wait4 can still collect the resource usage.
bool hasExited(pid_t pid) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid;
}

bool showsSkyBlue(Display* x) {
    XImage* image = XGetImage(x, DefaultRootWindow(x), probeX, probeY, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    const bool blue = (XGetPixel(image, 0, 0) & 0xFFFFFF) == skyBlue;
    XDestroyImage(image);
    return blue;
}

// The previous program's window must be gone before the next one's first frame
// can be told from it.
void waitForEmptyScreen(Display* x) {
    const auto since = Clock::now();
    while (showsSkyBlue(x)) {
        if (Clock::now() - since > patience) {
            fail("the screen still shows the last program's picture");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The first frame is on screen once the probe, polled every millisecond,
// shows the sky: the window is mapped and the first flip has reached it.
double msUntilFirstFrame(Display* x, pid_t pid, Clock::time_point started) {
    while (!showsSkyBlue(x)) {
        if (hasExited(pid) || Clock::now() - started > patience) {
            fail("no first frame");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
}

// Time on a CPU, user and system, of every thread of the process, in
// nanoseconds. The library's threads live as long as the process.
long long cpuTimeNs(pid_t pid) {
    long long total = 0;
    const auto tasks = std::filesystem::path("/proc") / std::to_string(pid) / "task";
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream schedstat(task.path() / "schedstat");
        long long ns = 0;
        schedstat >> ns;
        total += ns;
    }
    return total;
}

double cpuMsPerSecond(pid_t pid, double seconds) {
    const long long before = cpuTimeNs(pid);
    const auto since = Clock::now();
    std::this_thread::sleep_for(Seconds(seconds));
    const long long after = cpuTimeNs(pid);
    return static_cast<double>(after - before) / 1e6 / Seconds(Clock::now() - since).count();
}

// Escape ends both programs; the peak memory comes with the reaped process.
double endAndPeakRssMiB(pid_t pid) {
    xdotool("key", "Escape");
    const auto since = Clock::now();
    while (!hasExited(pid)) {
        if (Clock::now() - since > patience) {
            kill(pid, SIGKILL);
            fail("Escape did not end the program");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fail("the program did not exit with status 0");
    }
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

Sample measure(Display* x, const char* program, double seconds) {
    waitForEmptyScreen(x);
    Sample sample{};
    const auto started = Clock::now();
    const pid_t pid = start({program});
    sample.firstFrameMs = msUntilFirstFrame(x, pid, started);
    sample.idleCpuMsPerS = cpuMsPerSecond(pid, seconds);
    xdotool("keydown", "Up");
    sample.heldCpuMsPerS = cpuMsPerSecond(pid, seconds);
    xdotool("keyup", "Up");
    sample.peakRssMiB = endAndPeakRssMiB(pid);
    return sample;
}

double median(const std::vector<Sample>& samples, double Sample::*value) {
    std::vector<double> values;
    for (const Sample& sample : samples) {
        values.push_back(sample.*value);
    }
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One line per run as it ends, so that the spread behind each median shows.
void printSample(const char* name, int round, const Sample& s) {
    std::printf("  round %d %-9s first frame %7.1f ms, CPU %6.2f / %6.2f ms/s, %6.1f MiB\n", round,
                name, s.firstFrameMs, s.idleCpuMsPerS, s.heldCpuMsPerS, s.peakRssMiB);
    std::fflush(stdout);
}

// The CPUs that this process, and so every program it starts, may run on.
int usableCpus() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) != 0) {
        fail("cannot read the CPU affinity");
    }
    return CPU_COUNT(&cpus);
}

void printTable(const std::vector<Sample>& game, const std::vector<Sample>& baseline,
                double cpuTarget) {
    const Metric metrics[] = {
        {"time to first frame (ms)", &Sample::firstFrameMs, firstFrameTarget},
        {"user+sys CPU per s, no input (ms)", &Sample::idleCpuMsPerS, cpuTarget},
        {"user+sys CPU per s, Up held (ms)", &Sample::heldCpuMsPerS, cpuTarget},
        {"peak resident memory (MiB)", &Sample::peakRssMiB, memoryTarget},
    };
    const char* scale = std::getenv("BLOCKHOP_SCALE");
    std::printf("median of each program's runs, on %d CPUs%s%s\n", usableCpus(),
                scale != nullptr ? ", at scale " : "", scale != nullptr ? scale : "");
    std::printf("%-34s %10s %10s %7s %7s\n", "", "blockhop", "baseline", "ratio", "target");
    for (const Metric& metric : metrics) {
        const double ours = median(game, metric.value);
        const double theirs = median(baseline, metric.value);
        const double ratio = ours / theirs;
        std::printf("%-34s %10.2f %10.2f %7.3f %7.2f %s\n", metric.label, ours, theirs, ratio,
                    metric.target, ratio <= metric.target ? "ok" : "MISSED");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        fail("usage: blockhop_procbench GAME BASELINE ROUNDS SECONDS CPU_TARGET");
    }
    const char* programs[] = {argv[1], argv[2]};
    const char* names[] = {"blockhop", "baseline"};
    const int rounds = std::stoi(argv[3]);
    const double seconds = std::stod(argv[4]);
    const double cpuTarget = std::stod(argv[5]);
    Display* x = XOpenDisplay(nullptr);
    if (x == nullptr) {
        fail("cannot open the X display");
    }

    std::vector<Sample> samples[2];
    for (int round = 1; round <= rounds; ++round) {
        // Each round swaps which program goes first, so that a drift in the
        // machine's load weighs on both alike.
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (round + turn) % 2;
            samples[which].push_back(measure(x, programs[which], seconds));
            printSample(names[which], round, samples[which].back());
        }
    }
    XCloseDisplay(x);
    printTable(samples[0], samples[1], cpuTarget);
    return 0;
}
