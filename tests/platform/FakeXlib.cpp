// Stand-ins for the Xlib functions that the platform code calls, with the
// library's own signatures; the handlers they are given are kept for the tests.

#include <X11/Xlib.h>

#include "Fakes.hpp"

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
