// Allegro tells the game nothing of what happens to its window behind its
// back: the keyboard changing hands under another client's hold, the window
// destroyed by another client or by a dying compositor. Allegro's own
// connection to the X server is Allegro's, and its event thread takes every
// event there, so the game asks the server for those events on one
// connection of its own, which every watcher shares, and takes them in the
// pass its loop already makes, without waiting for more.

#include "WatchingConnection.hpp"

#include <X11/Xlib.h>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include <allegro5/allegro.h>
#include <allegro5/allegro_x.h>

namespace {

struct Watcher {
    std::int64_t mask;
    WatchedEventTaker take;
};

Display* watching = nullptr;
std::vector<Watcher> watchers;

std::int64_t maskOfAllWatchers() {
    std::int64_t mask = NoEventMask;
    for (const Watcher& watcher : watchers) {
        mask |= watcher.mask;
    }
    return mask;
}

}  // namespace

Display* watchWindow(ALLEGRO_DISPLAY* display, std::int64_t mask, WatchedEventTaker take) {
    if (watching == nullptr) {
        watching = XOpenDisplay(nullptr);
        if (watching == nullptr) {
            return nullptr;
        }
    }
    watchers.push_back({mask, take});
    XSelectInput(watching, al_get_x_window_id(display), maskOfAllWatchers());
    XFlush(watching);
    return watching;
}

void takeWatchedEvents() {
    if (watching == nullptr) {
        return;
    }
    while (XPending(watching) > 0) {
        XEvent event;
        XNextEvent(watching, &event);
        for (const Watcher& watcher : watchers) {
            watcher.take(event);
        }
    }
}

void stopWatchingWindow(WatchedEventTaker take) {
    watchers.erase(std::remove_if(watchers.begin(), watchers.end(),
                                  [take](const Watcher& watcher) { return watcher.take == take; }),
                   watchers.end());
    if (watchers.empty() && watching != nullptr) {
        XCloseDisplay(std::exchange(watching, nullptr));
    }
}
