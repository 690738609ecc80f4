// Stand-ins for the Xlib functions that the shell calls, with the library's
// own signatures; the handlers they are given are kept for the tests.

#include <X11/Xlib.h>

#include "Fakes.hpp"

XIOErrorHandler XSetIOErrorHandler(XIOErrorHandler handler) {
    fake::record("XSetIOErrorHandler");
    return fake::replaceIOErrorHandler(handler);
}

// The shell never asks for the handler before its own.
XErrorHandler XSetErrorHandler(XErrorHandler handler) {
    fake::record("XSetErrorHandler");
    fake::keepFailedRequestHandler([handler] {
        XErrorEvent failure{};
        handler(nullptr, &failure);
    });
    return nullptr;
}
