#ifndef BLOCKHOP_DISPLAY_LOSS_HPP
#define BLOCKHOP_DISPLAY_LOSS_HPP

#include <allegro5/allegro.h>

// From here on, losing the X server ends the game at once with status 1 and
// one line on standard error, keeping what the game has written to standard
// output.
void watchForLostDisplay();

// From here on, the display's window destroyed by anyone but the game (a
// dying compositor, another client) ends the game the same way, in the
// takeWatchedEvents that takes the server's word of it. Should the server
// take no second connection, the game never hears of it.
void watchForDestroyedWindow(ALLEGRO_DISPLAY* display);

// Stops that watch, before the game destroys its window itself.
void stopWatchingForDestroyedWindow();

#endif
