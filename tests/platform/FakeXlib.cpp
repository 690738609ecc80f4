// Stand-ins for the Xlib and GLX functions that the platform code calls, with
// the libraries' own signatures; the handlers they are given are kept for the
// tests, and their requests recorded.

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <algorithm>
#include <string>

#include "Fakes.hpp"

// Xlib's header leaves the connection's own type incomplete; the fake
// completes it, with the name it is recorded under.
struct _XDisplay {
    const char* name;
};

namespace {

_XDisplay watching{"watching"};
_XDisplay drawing{"drawing"};

std::string nameOf(const Display* connection) {
    return connection != nullptr ? connection->name : "no connection";
}

int modeOf(fake::FocusMode mode) {
    switch (mode) {
        case fake::FocusMode::Grab:
            return NotifyGrab;
        case fake::FocusMode::Ungrab:
            return NotifyUngrab;
        case fake::FocusMode::WhileGrabbed:
            return NotifyWhileGrabbed;
        case fake::FocusMode::Normal:
            break;
    }
    return NotifyNormal;
}

}  // namespace

XIOErrorHandler XSetIOErrorHandler(XIOErrorHandler handler) {
    return fake::replaceIOErrorHandler(handler);
}

// The game never asks for the handler before its own.
XErrorHandler XSetErrorHandler(XErrorHandler handler) {
    fake::keepFailedRequestHandler([handler] {
        // What a request on a window that is gone gets: GetGeometry's BadDrawable.
        constexpr unsigned char getGeometry = 14;
        XErrorEvent failure{};
        failure.error_code = BadDrawable;
        failure.request_code = getGeometry;
        handler(nullptr, &failure);
    });
    return nullptr;
}

Display* glXGetCurrentDisplay() {
    return fake::drawingContextCurrent() ? &drawing : nullptr;
}

int XSync(Display* connection, Bool discard) {
    fake::recordCall("XSync(" + nameOf(connection) + (discard != 0 ? ", True)" : ", False)"));
    if (connection == &drawing) {
        fake::syncDrawing(discard != False);
    }
    return 1;
}

Display* XOpenDisplay(const char* /*name*/) {
    fake::recordCall("XOpenDisplay");
    return fake::connectionsRefused() ? nullptr : &watching;
}

int XCloseDisplay(Display* connection) {
    fake::recordCall("XCloseDisplay(" + nameOf(connection) + ")");
    return 0;
}

int XFlush(Display* /*connection*/) {
    return 1;
}

int XSelectInput(Display* connection, Window window, long mask) {
    fake::recordCall("XSelectInput(" + nameOf(connection) + ", window " + std::to_string(window) +
                     (mask == FocusChangeMask ? ", FocusChangeMask)" : ", another mask)"));
    return 1;
}

KeyCode XKeysymToKeycode(Display* /*connection*/, KeySym symbol) {
    switch (symbol) {
        case XK_Up:
            return fake::upKeyCode;
        case XK_Down:
            return fake::downKeyCode;
        case XK_Left:
            return fake::leftKeyCode;
        case XK_Right:
            return fake::rightKeyCode;
        default:
            return 0;
    }
}

int XPending(Display* /*connection*/) {
    return static_cast<int>(fake::focusEventsWaiting());
}

int XNextEvent(Display* connection, XEvent* event) {
    const fake::FocusEvent focus = fake::takeFocusEvent();
    *event = XEvent{};
    event->xfocus.type = focus.focus == fake::Focus::In ? FocusIn : FocusOut;
    event->xfocus.display = connection;
    event->xfocus.window = fake::gameWindow;
    event->xfocus.mode = modeOf(focus.mode);
    event->xfocus.detail = NotifyNonlinear;
    return 0;
}

int XQueryKeymap(Display* connection, char keys[32]) {
    fake::recordCall("XQueryKeymap(" + nameOf(connection) + ")");
    std::fill(keys, keys + 32, 0);
    for (const int code : fake::heldOnKeyboard()) {
        keys[code / 8] = static_cast<char>(keys[code / 8] | (1 << (code % 8)));
    }
    return 1;
}

// Only what the game's window would take as a key release is written as one.
Status XSendEvent(Display* connection, Window window, Bool propagate, long mask, XEvent* event) {
    const XKeyEvent& key = event->xkey;
    const bool release = key.type == KeyRelease && key.window == window && mask == KeyReleaseMask &&
                         propagate == False;
    fake::recordCall("XSendEvent(" + nameOf(connection) + ", window " + std::to_string(window) +
                     (release ? ", release of " + std::to_string(key.keycode) : ", another event") +
                     ")");
    return 1;
}
