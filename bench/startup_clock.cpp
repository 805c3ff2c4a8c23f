// Start-up clock for the desktop benchmark: starts a program on a bare X
// server (no window manager) and times it from just before its exec to the
// moment the server maps its first top-level window, told by the server
// itself (MapNotify on the root window), so no polling blurs the figure.
// Prints "WALL-MS CPU-MS": the wall time, and the time the program spent on
// a CPU until then (/proc/PID/schedstat, less swayed by a busy machine).
// Then ends the program with SIGTERM and waits for it.
//
// Usage: startup_clock PROGRAM [ARGUMENTS...]

#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

namespace {

constexpr int give_up_ms = 20'000;
constexpr double nanoseconds_per_millisecond = 1e6;

std::int64_t now_ns()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Nanoseconds the process has spent on a CPU; -1 when unknown.
std::int64_t cpu_ns(pid_t pid)
{
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    std::int64_t ns = -1;
    schedstat >> ns;
    return ns;
}

}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_clock PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    auto* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_clock: cannot open the display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    auto const start = now_ns();
    auto const child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    if (child < 0) {
        std::perror("startup_clock: fork");
        return 1;
    }

    pollfd connection { ConnectionNumber(display), POLLIN, 0 };
    std::int64_t mapped = -1;
    while (mapped < 0 && now_ns() - start < give_up_ms * static_cast<std::int64_t>(nanoseconds_per_millisecond)) {
        while (mapped < 0 && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect)
                mapped = now_ns();
        }
        if (mapped < 0 && waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "startup_clock: %s ended before mapping a window\n", argv[1]);
            return 1;
        }
        if (mapped < 0)
            poll(&connection, 1, 10);
    }
    auto const cpu = cpu_ns(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    if (mapped < 0) {
        std::fprintf(stderr, "startup_clock: no window mapped within %d ms\n", give_up_ms);
        return 1;
    }
    std::printf("%.1f %.1f\n", static_cast<double>(mapped - start) / nanoseconds_per_millisecond,
        static_cast<double>(cpu) / nanoseconds_per_millisecond);
    return 0;
}
