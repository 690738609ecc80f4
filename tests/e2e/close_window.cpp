// Asks a window to close the way a window manager does when the user clicks
// its close button: a WM_DELETE_WINDOW client message, sent only to a window
// that has said, in WM_PROTOCOLS, that it takes part in that protocol.
//
// Usage: e2e_close_window WINDOW-ID (decimal or 0x-hexadecimal)

#include <X11/Xlib.h>
#include <cstdlib>
#include <iostream>

namespace {

bool parseWindowId(const char* text, Window& window) {
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 0);
    if (end == text || *end != '\0' || value == 0) {
        return false;
    }
    window = static_cast<Window>(value);
    return true;
}

bool takesDeleteWindow(Display* display, Window window, Atom deleteWindow) {
    Atom* protocols = nullptr;
    int count = 0;
    if (XGetWMProtocols(display, window, &protocols, &count) == 0) {
        return false;
    }
    bool found = false;
    for (int i = 0; i < count; ++i) {
        found = found || protocols[i] == deleteWindow;
    }
    XFree(protocols);
    return found;
}

void sendDeleteWindow(Display* display, Window window, Atom deleteWindow) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

}  // namespace

int main(int argc, char** argv) {
    Window window = 0;
    if (argc != 2 || !parseWindowId(argv[1], window)) {
        std::cerr << "usage: e2e_close_window WINDOW-ID\n";
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::cerr << "e2e_close_window: cannot open the X display\n";
        return 1;
    }
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    const bool takesPart = takesDeleteWindow(display, window, deleteWindow);
    if (takesPart) {
        sendDeleteWindow(display, window, deleteWindow);
    } else {
        std::cerr << "e2e_close_window: window " << argv[1] << " does not take WM_DELETE_WINDOW\n";
    }
    XCloseDisplay(display);
    return takesPart ? 0 : 1;
}
