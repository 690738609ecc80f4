// The fake Allegro's one call of its X port, apart from the rest: Xlib's
// header, which it needs, defines macros (None among them) that break Google
// Test's.

#include <allegro5/allegro.h>
#include <allegro5/allegro_x.h>

#include "FakeAllegro.hpp"

XID al_get_x_window_id([[maybe_unused]] ALLEGRO_DISPLAY* display) {
    return fake::gameWindow;
}
