// Task bars and window switchers show the icon that the window carries,
// which X leaves empty unless the program sets one. The game plays as well
// without it, so a shortage of memory for it is no start-up failure.

#include "WindowIcon.hpp"

#include <array>
#include <cstddef>

#include <allegro5/allegro.h>

#include "Icon.hpp"

namespace {

// Desktops ask a window for its icon at these sizes most.
constexpr std::array<int, 4> windowIconSizes{16, 32, 48, 64};

}  // namespace

void setWindowIcon(ALLEGRO_DISPLAY* display) {
    std::array<ALLEGRO_BITMAP*, windowIconSizes.size()> icons{};
    bool drawn = true;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        icons[i] = createIcon(windowIconSizes[i]);
        drawn = drawn && icons[i] != nullptr;
    }
    if (drawn) {
        al_set_display_icons(display, static_cast<int>(icons.size()), icons.data());
    }
    for (ALLEGRO_BITMAP* icon : icons) {
        if (icon != nullptr) {
            al_destroy_bitmap(icon);
        }
    }
}
