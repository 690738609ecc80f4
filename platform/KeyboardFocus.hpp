#ifndef BLOCKHOP_KEYBOARD_FOCUS_HPP
#define BLOCKHOP_KEYBOARD_FOCUS_HPP

#include <allegro5/allegro.h>

// Starts watching the keyboard focus of the display's window, on the game's
// watching connection, whose events reach the watch through
// takeWatchedEvents. Needs the keyboard installed. Should the server take no
// second connection, the game plays on unwatched.
void watchKeyboardFocus(ALLEGRO_DISPLAY* display);

// While Allegro holds an arrow down, asks the server which keys are down: at
// once when the focus has come back to the window or another client's hold on
// the keyboard has ended, and otherwise at most ten times a second. Once the
// answer is in, on a later call, hands Allegro the release of every arrow that
// it holds down but that is up on the keyboard; Allegro then sends the game a
// key-up as for any release. Never waits for the server.
void replayMissedKeyReleases();

// Stops the watch, before the window goes.
void stopWatchingKeyboardFocus();

#endif
