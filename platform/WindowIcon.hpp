#ifndef BLOCKHOP_WINDOW_ICON_HPP
#define BLOCKHOP_WINDOW_ICON_HPP

#include <allegro5/allegro.h>

// Gives the window the game's icon at the sizes desktops ask for most, or,
// should memory run short for any of them, no icon at all.
void setWindowIcon(ALLEGRO_DISPLAY* display);

#endif
