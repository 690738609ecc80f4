// Stand-ins for the Allegro calls of the window's icon, of the keyboard and
// of the clock, and for the icon itself, whose picture is tested on the real
// library. The library's hidden objects are completed here, since this test
// program links no Allegro.

#include <string>

#include <allegro5/allegro.h>
#include <allegro5/allegro_x.h>

#include "Fakes.hpp"
#include "Icon.hpp"

struct ALLEGRO_DISPLAY {};

ALLEGRO_DISPLAY* fake::window() {
    static ALLEGRO_DISPLAY window;
    return &window;
}

// Only its size: nothing is drawn. An icon never destroyed shows as a leak in
// the sanitized build.
struct ALLEGRO_BITMAP {
    int size;
};

ALLEGRO_BITMAP* createIcon(int size) {
    return fake::takeIcon() ? new ALLEGRO_BITMAP{size} : nullptr;
}

void al_destroy_bitmap(ALLEGRO_BITMAP* bitmap) {
    delete bitmap;
}

// Recorded with the sizes of the icons, in order.
void al_set_display_icons(ALLEGRO_DISPLAY* display, int num_icons, ALLEGRO_BITMAP* bitmaps[]) {
    std::string call = "al_set_display_icons(";
    call += display == fake::window() ? "the window" : "another display";
    for (int i = 0; i < num_icons; ++i) {
        call += ", " + std::to_string(bitmaps[i]->size);
    }
    fake::recordCall(call + ")");
}

XID al_get_x_window_id([[maybe_unused]] ALLEGRO_DISPLAY* display) {
    return fake::gameWindow;
}

// The state is read through al_key_down alone.
void al_get_keyboard_state(ALLEGRO_KEYBOARD_STATE* state) {
    *state = ALLEGRO_KEYBOARD_STATE{};
}

double al_get_time() {
    return fake::now();
}

bool al_key_down([[maybe_unused]] const ALLEGRO_KEYBOARD_STATE* state, int keycode) {
    return fake::heldForAllegro(keycode);
}
