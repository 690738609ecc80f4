// Turns the keyboard focus away from the window that has it and back, the
// way it goes when the user switches to another application for a moment: a
// small window of this tool's own is shown and given the input focus, and
// once the server has moved it there, the focus returns to the window under
// the pointer (as it is before any window takes it) and the tool's window is
// gone. Under a bare X server the pointer rests in the middle of the screen,
// inside a game window at the top-left corner.
//
// Usage: focus_elsewhere

#include <X11/Xlib.h>
#include <iostream>

namespace {

Window showOwnWindow(Display* display) {
    const int screen = DefaultScreen(display);
    const Window own =
        XCreateSimpleWindow(display, RootWindow(display, screen), 700, 500, 16, 16, 0,
                            BlackPixel(display, screen), WhitePixel(display, screen));
    XSelectInput(display, own, StructureNotifyMask | FocusChangeMask);
    XMapWindow(display, own);
    XEvent event;
    do {
        XNextEvent(display, &event);
    } while (event.type != MapNotify);
    return own;
}

// A focus request only takes effect once the server has handled it; waiting
// for the FocusIn on the tool's window makes sure the other window lost it.
void focusOwnWindow(Display* display, Window own) {
    XSetInputFocus(display, own, RevertToPointerRoot, CurrentTime);
    XEvent event;
    do {
        XNextEvent(display, &event);
    } while (event.type != FocusIn);
}

}  // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::cerr << "focus_elsewhere: cannot open the X display\n";
        return 1;
    }
    const Window own = showOwnWindow(display);
    focusOwnWindow(display, own);
    XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    XDestroyWindow(display, own);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
