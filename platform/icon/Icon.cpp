// Desktops show a program by its icon, in the menu and on the window, and X
// leaves both to the program. The game draws its icon itself, with its own
// blocks and colours, so the window's icon and the installed ones are one
// picture and need no image files or image library.

#include "Icon.hpp"

#include <allegro5/allegro.h>

#include "Player.hpp"
#include "Rectangle.hpp"
#include "World.hpp"

namespace {

// The icon is a close-up of the level, iconView of its pixels square: the
// player standing on a platform that reaches below the view, with sky all
// round. Every edge lies 2 pixels past a multiple of 4, so that even the
// 16-pixel icon, a quarter of the view, shows each outline a pixel wide.
constexpr int iconView = 64;
constexpr int iconPlayerXleft = 14;
constexpr int iconPlatformXleft = 6;
constexpr int iconPlatformXright = 58;
constexpr int iconPlatformYtop = 46;
constexpr int iconPlatformYbottom = 78;

ALLEGRO_BITMAP* createMemoryBitmap(int size) {
    const int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* bitmap = al_create_bitmap(size, size);
    al_set_new_bitmap_flags(flags);
    return bitmap;
}

void drawIconView(float scale) {
    ALLEGRO_TRANSFORM transform;
    al_identity_transform(&transform);
    al_scale_transform(&transform, scale, scale);
    al_use_transform(&transform);
    al_clear_to_color(World::backgroundColor());
    drawBlock(iconPlatformXleft, iconPlatformYtop, iconPlatformXright, iconPlatformYbottom,
              Rectangle::plainColor());
    drawBlock(iconPlayerXleft, iconPlatformYtop - Player::side, iconPlayerXleft + Player::side,
              iconPlatformYtop, Player::standingColor());
}

}  // namespace

// In memory, so that it needs no display: the build draws the installed
// icons with it as well.
ALLEGRO_BITMAP* createIcon(int size) {
    ALLEGRO_BITMAP* icon = createMemoryBitmap(size);
    if (icon == nullptr) {
        return nullptr;
    }
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    al_set_target_bitmap(icon);
    drawIconView(static_cast<float>(size) / iconView);
    al_set_target_bitmap(previous);
    return icon;
}
