#ifndef BLOCKHOP_WINDOW_CLASS_HPP
#define BLOCKHOP_WINDOW_CLASS_HPP

#include <allegro5/allegro.h>

// Gives the display's window the class "blockhop", "blockhop", whatever the
// executable is called. Called on the thread that draws, once the window is
// made; where nothing draws through X, it does nothing.
void setWindowClass(ALLEGRO_DISPLAY* display);

#endif
