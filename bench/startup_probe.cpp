// startup_probe: measures, from outside, the time from launching a program to the first
// frame it presents in an 800 x 600 window: it watches the X server for the
// window and for the first damage that leaves its centre pixel non-black.
// Usage: startup_probe RUNS PROGRAM [ARG]...   Prints one time per run, in ms.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

double now_ms()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The window may not be viewable yet when its pixel is asked for.
int ignore_x_errors(Display * /*display*/, XErrorEvent * /*error*/)
{
    return 0;
}

bool centre_is_drawn(Display *display, Window window)
{
    XImage *image = XGetImage(display, window, 400, 300, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFUL;
    XDestroyImage(image);
    return pixel != 0;
}

double one_run(Display *display, int damage_event, char **command)
{
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);

    const double start = now_ms();
    pid_t child = 0;
    if (posix_spawn(&child, command[0], nullptr, nullptr, command, environ) != 0) {
        std::perror("startup_probe: cannot start the program");
        std::exit(1);
    }

    Window window = 0;
    Damage damage = 0;
    double presented = -1.0;
    while (presented < 0.0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && window == 0 && event.xcreatewindow.width == 800 &&
            event.xcreatewindow.height == 600) {
            window = event.xcreatewindow.window;
            damage = XDamageCreate(display, window, XDamageReportNonEmpty);
            XSync(display, False);
            if (centre_is_drawn(display, window)) {
                presented = now_ms();
            }
        } else if (event.type == damage_event + XDamageNotify) {
            XDamageSubtract(display, damage, None, None);
            if (centre_is_drawn(display, window)) {
                presented = now_ms();
            }
        }
    }
    XDamageDestroy(display, damage);
    XSelectInput(display, root, NoEventMask);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XSync(display, True);
    return presented - start;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fputs("usage: startup_probe RUNS PROGRAM [ARG]...\n", stderr);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    Display *display = XOpenDisplay(nullptr);
    int event_base = 0;
    int error_base = 0;
    if (display == nullptr || XDamageQueryExtension(display, &event_base, &error_base) == 0) {
        std::fputs("startup_probe: needs an X display with the DAMAGE extension\n", stderr);
        return 1;
    }
    XSetErrorHandler(ignore_x_errors);
    // A program that never presents must not hang the run.
    alarm(static_cast<unsigned>(runs) * 30U);
    for (int run = 0; run < runs; ++run) {
        std::printf("%.2f\n", one_run(display, event_base, argv + 2));
        std::fflush(stdout);
    }
    XCloseDisplay(display);
    return 0;
}
