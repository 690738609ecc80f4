// A stand-in for the icon, whose picture is tested on the real library: only
// its size, and memory for it that can run out.

#include "Icon.hpp"
#include "PlatformFakes.hpp"

ALLEGRO_BITMAP* createIcon(int size) {
    return fake::takeIcon() ? fake::squareBitmap(size) : nullptr;
}
