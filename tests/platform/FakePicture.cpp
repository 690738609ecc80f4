// Stand-ins for the Allegro calls that draw the window's picture at the
// display's scale: the bitmap that the world draws into, the targets, and the
// scaled drawing of the whole picture into the window, each recorded with
// what it was given.

#include <string>

#include <allegro5/allegro.h>

#include "PlatformFakes.hpp"

namespace {

int newBitmapFlags = 0;
ALLEGRO_BITMAP* picture = nullptr;

std::string bitmapName(const ALLEGRO_BITMAP* bitmap) {
    return bitmap != nullptr && bitmap == picture ? "the picture" : "another bitmap";
}

std::string displayName(const ALLEGRO_DISPLAY* display) {
    return fake::isLiveDisplay(display) ? "the window" : "another display";
}

std::string number(float value) {
    return std::to_string(static_cast<int>(value));
}

}  // namespace

int al_get_new_bitmap_flags() {
    return newBitmapFlags;
}

void al_set_new_bitmap_flags(int flags) {
    newBitmapFlags = flags;
}

// Recorded with where the bitmap lives and how it is sampled when scaled.
ALLEGRO_BITMAP* al_create_bitmap(int w, int h) {
    const int flags = newBitmapFlags;
    const char* where = (flags & ALLEGRO_MEMORY_BITMAP) != 0 ? "memory" : "video";
    const bool linear = (flags & (ALLEGRO_MAG_LINEAR | ALLEGRO_MIN_LINEAR)) != 0;
    fake::recordCall("al_create_bitmap(" + std::to_string(w) + ", " + std::to_string(h) + ", " +
                     where + (linear ? ", linear)" : ", nearest)"));
    picture = fake::picturesRefused() ? nullptr : fake::squareBitmap(w);
    return picture;
}

void al_set_target_bitmap(ALLEGRO_BITMAP* bitmap) {
    fake::recordCall("al_set_target_bitmap(" + bitmapName(bitmap) + ")");
}

void al_set_target_backbuffer(ALLEGRO_DISPLAY* display) {
    fake::recordCall("al_set_target_backbuffer(" + displayName(display) + ")");
}

void al_draw_scaled_bitmap(ALLEGRO_BITMAP* bitmap, float sx, float sy, float sw, float sh, float dx,
                           float dy, float dw, float dh, int flags) {
    fake::recordCall("al_draw_scaled_bitmap(" + bitmapName(bitmap) + ", " + number(sx) + " " +
                     number(sy) + " " + number(sw) + "x" + number(sh) + " to " + number(dx) + " " +
                     number(dy) + " " + number(dw) + "x" + number(dh) + ", flags " +
                     std::to_string(flags) + ")");
}
