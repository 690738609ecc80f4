/*
 * Lets tests run game code without a window and look at what it printed or painted. CoutCapture
 * and MemoryCanvas each redirect a piece of global state when built, the buffer of std::cout or
 * Allegro's target bitmap, and put the former one back when destroyed, so nested ones must end in
 * reverse order. Pixels read from a canvas become Rgb values, which can be compared and printed.
 */
#ifndef BLOCKHOP_TEST_SUPPORT_HPP
#define BLOCKHOP_TEST_SUPPORT_HPP

#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>

#include <allegro5/allegro.h>

struct Box {
    int xleft;
    int ytop;
    int width;
    int height;
};

// Collects what is written to std::cout while it lives.
class CoutCapture {
public:
    CoutCapture() : previous(std::cout.rdbuf(captured.rdbuf())) {}
    ~CoutCapture() {
        // Runs before captured is destroyed, so std::cout is never left with a dead buffer.
        std::cout.rdbuf(previous);
    }
    CoutCapture(const CoutCapture&) = delete;
    CoutCapture& operator=(const CoutCapture&) = delete;

    std::string text() const {
        return captured.str();
    }

private:
    // Must stay declared before previous, whose initialiser already hands this stream's buffer to
    // std::cout.
    std::ostringstream captured;
    std::streambuf* previous;
};

// A 640 x 480 memory bitmap that receives all drawing while it lives, so
// that drawing needs no display.
class MemoryCanvas {
public:
    MemoryCanvas() : previous(al_get_target_bitmap()) {
        const int flags = al_get_new_bitmap_flags();
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        bitmap = al_create_bitmap(640, 480);
        al_set_new_bitmap_flags(flags);
        al_set_target_bitmap(bitmap);
    }
    ~MemoryCanvas() {
        // The target moves away first, so that the bitmap is no longer drawn on when it goes.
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

struct Rgb {
    unsigned char r;
    unsigned char g;
    unsigned char b;

    friend bool operator==(const Rgb& a, const Rgb& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b;
    }
    friend std::ostream& operator<<(std::ostream& out, const Rgb& c) {
        // Widened to int, since an unsigned char would print as a character.
        return out << "rgb(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
    }
};

inline Rgb rgbOf(ALLEGRO_COLOR color) {
    Rgb c{};
    al_unmap_rgb(color, &c.r, &c.g, &c.b);
    return c;
}

inline Rgb pixelAt(const MemoryCanvas& canvas, int x, int y) {
    return rgbOf(al_get_pixel(canvas.get(), x, y));
}

inline constexpr Rgb green{64, 192, 64};
inline constexpr Rgb orange{255, 128, 0};
inline constexpr Rgb yellow{255, 255, 0};
inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb skyBlue{128, 192, 255};

#endif
