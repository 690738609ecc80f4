#ifndef BLOCKHOP_DISPLAY_SCALE_HPP
#define BLOCKHOP_DISPLAY_SCALE_HPP

#include <allegro5/allegro.h>

// Makes the game's window for a picture of WIDTH x HEIGHT pixels at the
// display's scale n: n times as wide and n times as high. BLOCKHOP_SCALE, a
// whole number from 1 up, sets n by hand; any other value of it counts as
// unset. Otherwise n is the number of whole times 96 goes into the display's
// Xft.dpi, and 1 where there is no such resource, below 192 dpi or where it
// makes no sense. Where the window cannot be made at n, or its picture cannot
// be kept for scaling, the window is made at scale 1. Returns null if no
// window can be made at all.
ALLEGRO_DISPLAY* createScaledDisplay(int width, int height);

// Bracket the world's drawing of a frame. At scale 1 they do nothing and the
// world draws straight into the window; at n the world draws into the
// picture, which the second draws whole into the window, each of its pixels
// made n x n, ready for the flip.
void startScaledFrame();
void finishScaledFrame();

// Lets go of the picture, before the window goes.
void stopScaledFrames();

#endif
