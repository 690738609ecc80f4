#ifndef BLOCKHOP_WATCHING_CONNECTION_HPP
#define BLOCKHOP_WATCHING_CONNECTION_HPP

#include <allegro5/allegro.h>

// Xlib's connection and event, as Xlib's header declares them.
struct _XDisplay;
union _XEvent;

// What a watcher does with an event that the server sent the watching connection.
using WatchedEventTaker = void (*)(const _XEvent& event);

// Has the server send the events of MASK (Xlib's event masks) on the
// display's window to the game's own connection to it, opened by the first
// watcher, and hands each event that comes there to TAKE. Returns that
// connection, or null when the server takes no second connection.
_XDisplay* watchWindow(ALLEGRO_DISPLAY* display, long mask, WatchedEventTaker take);

// Hands every event waiting on the watching connection to every watcher,
// without waiting for more.
void takeWatchedEvents();

// The watcher that TAKE serves stops; the connection closes with the last one.
void stopWatchingWindow(WatchedEventTaker take);

#endif
