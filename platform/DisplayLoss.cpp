// When the X server goes away under the game (a logout, a dropped ssh -X
// link, a restarted XWayland), Xlib's own handler calls exit() on Allegro's
// event thread, and the exit handlers and library destructors that this runs
// hang or crash against the main thread, which is still drawing. While the
// window is being made the hang is certain: the exit handler waits for the
// event thread, which waits for a lock that the window's creation holds. A
// compositor that dies destroys the game's window before its X server goes,
// and a client can destroy it at any time; Allegro goes on drawing into a
// window that is no more, and never says so.

#include "DisplayLoss.hpp"

#include <X11/Xlib.h>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <mutex>

#include <allegro5/allegro.h>
#include <allegro5/allegro_x.h>

#include "WatchingConnection.hpp"

namespace {

// Allegro holds two connections to the server, used on two threads, so two
// endings can come together: the first keeps the lock until the process is gone.
[[noreturn]] void endAtOnce(const char* why) {
    static std::mutex ending;
    ending.lock();
    std::cout.flush();
    std::cerr << why << '\n';
    std::_Exit(EXIT_FAILURE);
}

[[noreturn]] int endWithLostDisplay(Display* /*connection*/) {
    endAtOnce("Lost the connection to the display");
}

Window window = 0;

void endIfWindowDestroyed(const XEvent& event) {
    if (event.type == DestroyNotify && event.xdestroywindow.window == window) {
        endAtOnce("The game's window was destroyed");
    }
}

}  // namespace

// A write to a connection that the server has closed raises SIGPIPE, which
// kills the game unflushed when it comes before Xlib has seen the loss (one
// thread draws while the other still reads the events queued before it).
// Ignored, it makes the write fail, and Xlib calls the handler.
void watchForLostDisplay() {
    static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
    XSetIOErrorHandler(endWithLostDisplay);
}

void watchForDestroyedWindow(ALLEGRO_DISPLAY* display) {
    window = al_get_x_window_id(display);
    watchWindow(display, StructureNotifyMask, endIfWindowDestroyed);
}

void stopWatchingForDestroyedWindow() {
    stopWatchingWindow(endIfWindowDestroyed);
    window = 0;
}
