// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program on the X display and times it from the start to the mapping of its
// first top-level window; then lets it settle, ends it and reports its peak memory.
//   windowwatch [settle milliseconds] -- program [arguments...]
// Prints: startup_ms=<ms> maxrss_kb=<kB>. Needs a display without a window manager
// (Xvfb), where a client's top-level windows are children of the root window.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int DefaultSettleMs = 1000;
constexpr int GiveUpMs = 30000;
constexpr int ExecFailed = 127;

double millisecondsSince(Clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// Waits for a MapNotify of a window that is not override-redirect (menus, tooltips).
bool waitForMap(Display *display, Clock::time_point start)
{
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (millisecondsSince(start) < GiveUpMs) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect)
                return true;
        }
        poll(&connection, 1, 50);
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    int settleMs = DefaultSettleMs;
    int first = 1;
    if (first < argc && std::strcmp(argv[first], "--") != 0)
        settleMs = std::atoi(argv[first++]);
    if (first < argc && std::strcmp(argv[first], "--") == 0)
        ++first;
    if (first >= argc) {
        std::fprintf(stderr, "usage: %s [settle milliseconds] -- program [arguments...]\n", argv[0]);
        return 2;
    }

    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[first], argv + first);
        _exit(ExecFailed);
    }
    const bool mapped = waitForMap(display, start);
    const double startupMs = millisecondsSince(start);
    if (mapped)
        usleep(static_cast<useconds_t>(settleMs) * 1000);

    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    XCloseDisplay(display);
    if (!mapped) {
        std::fprintf(stderr, "no window was mapped within %d ms\n", GiveUpMs);
        return 1;
    }
    std::printf("startup_ms=%.1f maxrss_kb=%ld\n", startupMs, usage.ru_maxrss);
    return 0;
}
