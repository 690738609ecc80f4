// When the X server goes away under the game (a logout, a dropped ssh -X
// link, a restarted XWayland), Xlib's own handler calls exit() on Allegro's
// event thread, and the exit handlers and library destructors that this runs
// hang or crash against the main thread, which is still drawing. While the
// window is being made the hang is certain: the exit handler waits for the
// event thread, which waits for a lock that the window's creation holds.

#include "DisplayLoss.hpp"

#include <X11/Xlib.h>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>

namespace {

// Allegro holds two connections to the server, used on two threads, so two
// calls can come together: the first keeps the lock until the process is gone.
[[noreturn]] void endAtOnce(const std::string& why) {
    static std::mutex ending;
    ending.lock();
    std::cout.flush();
    std::cerr << why << '\n';
    std::_Exit(EXIT_FAILURE);
}

[[noreturn]] int endWithLostDisplay(Display* /*connection*/) {
    endAtOnce("Lost the connection to the display");
}

// A compositor that dies destroys the game's window before its X server
// closes the connection, so a request on the window can fail just before the
// loss itself, on either thread. Xlib's own handler of a failed request calls
// exit() too, with the same hang; this one ends the game at once as well,
// naming the failure as Xlib would.
[[noreturn]] int endWithFailedRequest(Display* /*connection*/, XErrorEvent* failure) {
    endAtOnce("The display refused a request: X error " + std::to_string(failure->error_code) +
              " on request " + std::to_string(failure->request_code) + "." +
              std::to_string(failure->minor_code));
}

}  // namespace

// A write to a connection that the server has closed raises SIGPIPE, which
// kills the game unflushed when it comes before Xlib has seen the loss (one
// thread draws while the other still reads the events queued before it).
// Ignored, it makes the write fail, and Xlib calls the handler.
void watchForLostDisplay() {
    static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
    XSetIOErrorHandler(endWithLostDisplay);
    XSetErrorHandler(endWithFailedRequest);
}
