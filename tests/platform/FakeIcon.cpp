// A stand-in for the icon, whose picture is tested on the real library: only
// its size, and memory for it that can run out, for every icon from one on or
// for one size alone.

#include "Icon.hpp"
#include "PlatformFakes.hpp"

ALLEGRO_BITMAP* createIcon(int size) {
    const bool memoryLeft = fake::takeIcon() && !fake::iconOfSizeRunsOut(size);
    return memoryLeft ? fake::squareBitmap(size) : nullptr;
}
