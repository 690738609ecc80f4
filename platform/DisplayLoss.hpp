#ifndef BLOCKHOP_DISPLAY_LOSS_HPP
#define BLOCKHOP_DISPLAY_LOSS_HPP

// From here on, losing the X server, or a request it refuses, ends the game
// at once with status 1 and one line on standard error, keeping what the
// game has written to standard output.
void watchForLostDisplay();

#endif
