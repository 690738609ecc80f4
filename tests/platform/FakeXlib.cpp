// Stand-ins for the Xlib, XCB and GLX functions that the platform code calls,
// with the libraries' own signatures; the handlers they are given are kept for
// the tests, and their requests recorded.

#include <GL/glx.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <xcb/xproto.h>

#include "PlatformFakes.hpp"

// Xlib's header leaves the connection's own type incomplete; the fake
// completes it, with the name it is recorded under.
struct _XDisplay {
    const char* name;
};

// XCB's connection under Xlib's, likewise.
struct xcb_connection_t {
    const char* name;
};

namespace {

_XDisplay watching{"watching"};
_XDisplay drawing{"drawing"};
xcb_connection_t watchingXcb{"watching"};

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

// The game never asks for the handler before its own. A refusal comes on the
// connection that draws.
XErrorHandler XSetErrorHandler(XErrorHandler handler) {
    fake::keepFailedRequestHandler([handler](const fake::Refusal& refusal) {
        XErrorEvent failure{};
        failure.type = 0;
        failure.display = &drawing;
        failure.error_code = static_cast<unsigned char>(refusal.errorCode);
        failure.request_code = static_cast<unsigned char>(refusal.requestCode);
        failure.minor_code = static_cast<unsigned char>(refusal.minorCode);
        failure.serial = refusal.serial;
        failure.resourceid = refusal.resource;
        handler(&drawing, &failure);
    });
    return nullptr;
}

// Xlib's texts for the errors the tests use; for any other error, with no
// text of its own, Xlib writes its number.
int XGetErrorText(Display* /*connection*/, int code, char* text, int length) {
    std::string name = std::to_string(code);
    if (code == BadAtom) {
        name = "BadAtom (invalid Atom parameter)";
    } else if (code == BadMatch) {
        name = "BadMatch (invalid parameter attributes)";
    } else if (code == BadDrawable) {
        name = "BadDrawable (invalid Pixmap or Window parameter)";
    }
    std::snprintf(text, static_cast<std::size_t>(length), "%s", name.c_str());
    return 0;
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

// The masks the game selects, by name; any other is "another mask".
std::string namesOf(long mask) {
    const std::pair<long, const char*> named[] = {{FocusChangeMask, "FocusChangeMask"},
                                                  {KeyPressMask, "KeyPressMask"},
                                                  {StructureNotifyMask, "StructureNotifyMask"}};
    std::string names;
    for (const auto& [bit, name] : named) {
        if ((mask & bit) != 0) {
            names += (names.empty() ? "" : " | ") + std::string(name);
            mask &= ~bit;
        }
    }
    return mask == 0 && !names.empty() ? names : "another mask";
}

int XSelectInput(Display* connection, Window window, long mask) {
    fake::recordCall("XSelectInput(" + nameOf(connection) + ", window " + std::to_string(window) +
                     ", " + namesOf(mask) + ")");
    return 1;
}

namespace {

int keyCodeOnFullKeyboard(KeySym symbol) {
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

}  // namespace

KeyCode XKeysymToKeycode(Display* /*connection*/, KeySym symbol) {
    const int code = keyCodeOnFullKeyboard(symbol);
    return fake::keyboardLacks(code) ? 0 : static_cast<KeyCode>(code);
}

int XPending(Display* /*connection*/) {
    return static_cast<int>(fake::eventsWaiting());
}

int XNextEvent(Display* connection, XEvent* event) {
    const fake::WatchedEvent taken = fake::takeEvent();
    *event = XEvent{};
    if (taken.destroyedWindow != 0) {
        event->xdestroywindow.type = DestroyNotify;
        event->xdestroywindow.display = connection;
        event->xdestroywindow.event = taken.destroyedWindow;
        event->xdestroywindow.window = taken.destroyedWindow;
    } else if (const std::optional<fake::FocusEvent>& focus = taken.focus) {
        event->xfocus.type = focus->focus == fake::Focus::In ? FocusIn : FocusOut;
        event->xfocus.display = connection;
        event->xfocus.window = fake::gameWindow;
        event->xfocus.mode = modeOf(focus->mode);
        event->xfocus.detail = NotifyNonlinear;
    } else {
        event->xkey.type = KeyPress;
        event->xkey.display = connection;
        event->xkey.window = fake::gameWindow;
        event->xkey.keycode = static_cast<unsigned int>(taken.pressedKeyCode);
    }
    return 0;
}

xcb_connection_t* XGetXCBConnection(Display* connection) {
    return connection == &watching ? &watchingXcb : nullptr;
}

xcb_query_keymap_cookie_t xcb_query_keymap(xcb_connection_t* connection) {
    fake::recordCall(std::string("xcb_query_keymap(") + connection->name + ")");
    return {fake::askAboutKeyboard()};
}

int xcb_flush(xcb_connection_t* /*connection*/) {
    return 1;
}

// As XCB does, the reply and the error are the caller's to free.
int xcb_poll_for_reply(xcb_connection_t* /*connection*/, unsigned int request, void** reply,
                       xcb_generic_error_t** error) {
    const fake::KeyboardAnswer& answer = fake::answerTo(request);
    *reply = nullptr;
    *error = nullptr;
    if (answer.answer == fake::Answer::Waiting) {
        return 0;
    }
    if (answer.answer == fake::Answer::Failed) {
        *error = static_cast<xcb_generic_error_t*>(std::calloc(1, sizeof(xcb_generic_error_t)));
        return 1;
    }
    auto* keymap =
        static_cast<xcb_query_keymap_reply_t*>(std::calloc(1, sizeof(xcb_query_keymap_reply_t)));
    for (const int code : answer.keysDown) {
        keymap->keys[code / 8] =
            static_cast<std::uint8_t>(keymap->keys[code / 8] | (1U << (code % 8)));
    }
    *reply = keymap;
    return 1;
}

// Only what the game's window would take as a key release is written as one,
// and taken by the fake Allegro.
Status XSendEvent(Display* connection, Window window, Bool propagate, long mask, XEvent* event) {
    const XKeyEvent& key = event->xkey;
    const bool release = key.type == KeyRelease && key.window == window && mask == KeyReleaseMask &&
                         propagate == False;
    if (release) {
        fake::releaseForAllegro(fake::allegroKeyOf(static_cast<int>(key.keycode)));
    }
    fake::recordCall("XSendEvent(" + nameOf(connection) + ", window " + std::to_string(window) +
                     (release ? ", release of " + fake::keyCodeName(static_cast<int>(key.keycode))
                              : ", another event") +
                     ")");
    return 1;
}

// The string that Xlib reads from the root window as it connects.
char* XResourceManagerString(Display* /*connection*/) {
    return const_cast<char*>(fake::rootResources());
}

int XSetClassHint(Display* connection, Window window, XClassHint* hint) {
    fake::recordCall("XSetClassHint(" + nameOf(connection) + ", window " + std::to_string(window) +
                     ", " + hint->res_name + ", " + hint->res_class + ")");
    return 1;
}
