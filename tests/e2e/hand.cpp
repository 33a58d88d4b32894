// Moves the X pointer as a hand does: from where it is to X,Y in STEPS evenly timed steps over
// SECONDS, through XTest (the server sees real motion). Each step waits for its own moment on
// the monotonic clock, so a late step does not push the later ones back: the pace is the stated
// one even when the machine is loaded.
//
//   hand X Y STEPS SECONDS
//
// Prints nothing; exits 0 when every step was sent, 1 on a bad argument or without a display.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

bool ParseInt(const char* Text, long Min, long Max, long* Out) {
    char* end = nullptr;
    errno = 0;
    const long v = strtol(Text, &end, 10);
    if (errno || end == Text || *end || v < Min || v > Max) return false;
    *Out = v;
    return true;
}

void AddNanos(struct timespec* T, long long Nanos) {
    long long n = static_cast<long long>(T->tv_nsec) + Nanos;
    T->tv_sec += static_cast<time_t>(n / 1000000000LL);
    T->tv_nsec = static_cast<long>(n % 1000000000LL);
}

} // namespace

int main(int argc, char** argv) {
    long x1, y1, steps;
    char* end = nullptr;
    if (argc != 5 || !ParseInt(argv[1], -32768, 32767, &x1) ||
        !ParseInt(argv[2], -32768, 32767, &y1) || !ParseInt(argv[3], 1, 100000, &steps)) {
        fprintf(stderr, "usage: hand X Y STEPS SECONDS\n");
        return 1;
    }
    const double seconds = strtod(argv[4], &end);
    if (end == argv[4] || *end || !(seconds >= 0 && seconds <= 600)) {
        fprintf(stderr, "hand: SECONDS must be between 0 and 600\n");
        return 1;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        fprintf(stderr, "hand: cannot open the display\n");
        return 1;
    }
    int event, error, major, minor;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor)) {
        fprintf(stderr, "hand: the display has no XTest\n");
        return 1;
    }
    Window root, child;
    int x0, y0, wx, wy;
    unsigned mask;
    XQueryPointer(d, DefaultRootWindow(d), &root, &child, &x0, &y0, &wx, &wy, &mask);

    const long long stepNanos = static_cast<long long>(seconds * 1e9 / static_cast<double>(steps));
    struct timespec at;
    clock_gettime(CLOCK_MONOTONIC, &at);
    for (long i = 1; i <= steps; ++i) {
        AddNanos(&at, stepNanos);
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
        }
        const int x = static_cast<int>(x0 + (x1 - x0) * i / steps);
        const int y = static_cast<int>(y0 + (y1 - y0) * i / steps);
        XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
        XFlush(d);
    }
    XSync(d, False);
    XCloseDisplay(d);
    return 0;
}
