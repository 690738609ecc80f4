/*
 * Lets tests draw without a window and check single pixels. While a MemoryCanvas lives, Allegro
 * draws into its bitmap, and pixelAt reads the colours back from there. Box describes a rectangle
 * by its corner and size.
 */
#ifndef BLOCKHOP_TEST_SUPPORT_HPP
#define BLOCKHOP_TEST_SUPPORT_HPP

#include <allegro5/allegro.h>

#include "CoutCapture.hpp"
#include "Rgb.hpp"

struct Box {
    int xleft;
    int ytop;
    int width;
    int height;
};

// A 640 x 480 memory bitmap that receives all drawing while it lives, so
// that drawing needs no display.
class MemoryCanvas {
public:
    MemoryCanvas() : previous(al_get_target_bitmap()) {
        // The flags are saved and put back, so that only this bitmap is forced into memory.
        const int flags = al_get_new_bitmap_flags();
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        bitmap = al_create_bitmap(640, 480);
        al_set_new_bitmap_flags(flags);
        al_set_target_bitmap(bitmap);
    }
    ~MemoryCanvas() {
        // Before the bitmap goes, so that the target is never a destroyed one. Nested canvases
        // must end in reverse order.
        al_set_target_bitmap(previous);
        al_destroy_bitmap(bitmap);
    }
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    ALLEGRO_BITMAP* get() const {
        return bitmap;
    }

private:
    ALLEGRO_BITMAP* previous;
    ALLEGRO_BITMAP* bitmap;
};

inline Rgb pixelAt(const MemoryCanvas& canvas, int x, int y) {
    return rgbAt(canvas.get(), x, y);
}

#endif
