// schliessen WINDOW
// Asks an X window to close, as a window manager does when the player clicks
// the close button: a WM_DELETE_WINDOW message of the WM_PROTOCOLS kind.

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: schliessen WINDOW\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "schliessen: cannot open the display\n");
        return 2;
    }
    const Window fenster = std::strtoul(argv[1], nullptr, 0);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = fenster;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status gesendet = XSendEvent(display, fenster, False, NoEventMask, &event);
    XCloseDisplay(display);
    return gesendet ? 0 : 1;
}
