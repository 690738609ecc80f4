// The stand-in for the one Xlib function that the shell calls, with the
// library's own signature; the handler it is given is kept for the tests.

#include <X11/Xlib.h>

#include "Fakes.hpp"

XIOErrorHandler XSetIOErrorHandler(XIOErrorHandler handler) {
    fake::record("XSetIOErrorHandler");
    return fake::replaceIOErrorHandler(handler);
}
