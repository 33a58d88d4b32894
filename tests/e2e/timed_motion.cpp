// Evenly timed pointer motion for the end-to-end tests, as a hand moves: one process sends every
// step through XTest at fixed moments on the monotonic clock, so the machine's load does not
// change the pace as a loop of xdotool calls would.
//
//   e2e_motion [move X Y STEPS SECONDS | down BUTTON | up BUTTON | wait SECONDS]...
//
// "move" goes in a straight line from where the pointer is to (X, Y) in STEPS steps spread
// evenly over SECONDS; "down" and "up" press and release a button there.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {
timespec After(timespec T, double Seconds) {
    const long long ns = T.tv_nsec + static_cast<long long>(Seconds * 1e9);
    T.tv_sec += static_cast<time_t>(ns / 1000000000LL);
    T.tv_nsec = static_cast<long>(ns % 1000000000LL);
    return T;
}

void SleepUntil(const timespec& T) {
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &T, nullptr) == EINTR) {
    }
}

bool Number(const char* Text, double& Value) {
    char* end = nullptr;
    Value = std::strtod(Text, &end);
    return end != Text && *end == 0;
}

int Usage() {
    std::fprintf(stderr, "usage: e2e_motion [move X Y STEPS SECONDS | down BUTTON | up BUTTON | "
                         "wait SECONDS]...\n");
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "e2e_motion: cannot open the display\n");
        return 1;
    }
    int eventBase, errorBase, major, minor;
    if (!XTestQueryExtension(dpy, &eventBase, &errorBase, &major, &minor)) {
        std::fprintf(stderr, "e2e_motion: the display has no XTest\n");
        return 1;
    }
    Window root = DefaultRootWindow(dpy), child;
    int x = 0, y = 0, wx, wy;
    unsigned mask;
    XQueryPointer(dpy, root, &root, &child, &x, &y, &wx, &wy, &mask);
    for (int i = 1; i < argc;) {
        const char* what = argv[i];
        double a = 0, b = 0, steps = 0, seconds = 0;
        if (!std::strcmp(what, "move") && i + 4 < argc && Number(argv[i + 1], a) &&
            Number(argv[i + 2], b) && Number(argv[i + 3], steps) && Number(argv[i + 4], seconds) &&
            steps >= 1) {
            const int x0 = x, y0 = y, n = static_cast<int>(steps);
            timespec start;
            clock_gettime(CLOCK_MONOTONIC, &start);
            for (int k = 1; k <= n; ++k) {
                SleepUntil(After(start, seconds * k / n));
                x = x0 + static_cast<int>((a - x0) * k / n);
                y = y0 + static_cast<int>((b - y0) * k / n);
                XTestFakeMotionEvent(dpy, -1, x, y, CurrentTime);
                XFlush(dpy);
            }
            i += 5;
        } else if ((!std::strcmp(what, "down") || !std::strcmp(what, "up")) && i + 1 < argc &&
                   Number(argv[i + 1], a)) {
            XTestFakeButtonEvent(dpy, static_cast<unsigned>(a), !std::strcmp(what, "down"),
                                 CurrentTime);
            XFlush(dpy);
            i += 2;
        } else if (!std::strcmp(what, "wait") && i + 1 < argc && Number(argv[i + 1], a)) {
            timespec now;
            clock_gettime(CLOCK_MONOTONIC, &now);
            SleepUntil(After(now, a));
            i += 2;
        } else {
            XCloseDisplay(dpy);
            return Usage();
        }
    }
    XSync(dpy, False);
    XCloseDisplay(dpy);
    return 0;
}
