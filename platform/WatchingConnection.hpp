#ifndef BLOCKHOP_WATCHING_CONNECTION_HPP
#define BLOCKHOP_WATCHING_CONNECTION_HPP

#include <cstdint>

#include <allegro5/allegro.h>

// Xlib's connection and event, declared as Xlib's header declares them: the
// shell and the tests cannot take that header, whose macros (None, Bool,
// Status) would meet their own names.
struct _XDisplay;  // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
union _XEvent;     // NOLINT(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

// What a watcher does with an event that the server sent the watching connection.
using WatchedEventTaker = void (*)(const _XEvent& event);

// Has the server send the events of MASK (Xlib's event masks) on the
// display's window to the game's own connection to it, opened by the first
// watcher, and hands each event that comes there to TAKE. Returns that
// connection, or null when the server takes no second connection.
_XDisplay* watchWindow(ALLEGRO_DISPLAY* display, std::int64_t mask, WatchedEventTaker take);

// Hands every event waiting on the watching connection to every watcher,
// without waiting for more.
void takeWatchedEvents();

// The watcher that TAKE serves stops; the connection closes with the last one.
void stopWatchingWindow(WatchedEventTaker take);

#endif
