// tastenzeit WINDOW COUNT
// Gives WINDOW (an X window id) the input focus on the display in $DISPLAY
// and presses keys into its focused field as a player would: through XTEST,
// alternately "5" and Backspace, so that every press changes the text. For
// each press it prints three figures: the milliseconds from the press to the
// X server's first report that the window was drawn into (XDamage), the
// milliseconds to its last report before the window went quiet for 30 ms
// (everything the key changed is on the screen), and how many drawing
// requests it reported in between. Between presses it waits until the
// window is at rest.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

// Waits up to timeout_ms for an event of the display; whether one came.
bool WaitForEvent(Display* display, int timeout_ms) {
    if (XPending(display) > 0) {
        return true;
    }
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    return poll(&fd, 1, timeout_ms) > 0 && XPending(display) > 0;
}

// Reads events until a damage report for the window arrives; false on timeout.
bool WaitForDamage(Display* display, int damage_event, int timeout_ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (Clock::now() < end) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (!WaitForEvent(display, static_cast<int>(left) + 1)) {
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == damage_event + XDamageNotify) {
            return true;
        }
    }
    return false;
}

// Lets the window finish drawing: returns once no damage has come for
// quiet_ms.
void WaitUntilQuiet(Display* display, int damage_event, int quiet_ms) {
    XSync(display, False);
    while (WaitForDamage(display, damage_event, quiet_ms)) {
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tastenzeit WINDOW COUNT\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int count = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    int damage_event = 0, damage_error = 0, xtest_event = 0, xtest_error = 0, major = 0, minor = 0;
    if (!display || !XDamageQueryExtension(display, &damage_event, &damage_error) ||
        !XTestQueryExtension(display, &xtest_event, &xtest_error, &major, &minor)) {
        std::fprintf(stderr, "tastenzeit: no display with XDamage and XTEST\n");
        return 2;
    }
    // A report for every drawing request, so that the last one of a key's
    // frames is seen even when the frames follow each other closely.
    const Damage damage = XDamageCreate(display, window, XDamageReportRawRectangles);
    // The keys go to the window itself, whatever the window manager thinks
    // of focus; the program gives them to its focused field.
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    WaitUntilQuiet(display, damage_event, 200);

    const KeyCode keys[] = {XKeysymToKeycode(display, XK_5),
                            XKeysymToKeycode(display, XK_BackSpace)};

    for (int i = 0; i < count; ++i) {
        const KeyCode key = keys[i % 2];
        WaitUntilQuiet(display, damage_event, 60);
        const auto pressed = Clock::now();
        XTestFakeKeyEvent(display, key, True, CurrentTime);
        XFlush(display);
        const bool drawn = WaitForDamage(display, damage_event, 2000);
        const auto first = Clock::now();
        if (!drawn) {
            std::fprintf(stderr, "tastenzeit: no damage within 2 s of a key press\n");
            return 1;
        }
        auto last = first;
        int reports = 1;
        while (WaitForDamage(display, damage_event, 30)) {
            last = Clock::now();
            ++reports;
        }
        XTestFakeKeyEvent(display, key, False, CurrentTime);
        XFlush(display);
        const auto ms = [&](Clock::time_point t) {
            return std::chrono::duration<double, std::milli>(t - pressed).count();
        };
        std::printf("%.3f %.3f %d\n", ms(first), ms(last), reports);
    }
    XDamageDestroy(display, damage);
    XCloseDisplay(display);
    return 0;
}
