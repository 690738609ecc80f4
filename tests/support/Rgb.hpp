#ifndef BLOCKHOP_RGB_HPP
#define BLOCKHOP_RGB_HPP

#include <ostream>

#include <allegro5/allegro.h>

// A pixel as the screen shows it, 8 bits a channel: what the icon tool writes
// out and what the picture tests compare.
struct Rgb {
    unsigned char r;
    unsigned char g;
    unsigned char b;

    friend bool operator==(const Rgb& a, const Rgb& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b;
    }
    friend std::ostream& operator<<(std::ostream& out, const Rgb& c) {
        return out << "rgb(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
    }
};

inline Rgb rgbOf(ALLEGRO_COLOR color) {
    Rgb c{};
    al_unmap_rgb(color, &c.r, &c.g, &c.b);
    return c;
}

inline Rgb rgbAt(ALLEGRO_BITMAP* bitmap, int x, int y) {
    return rgbOf(al_get_pixel(bitmap, x, y));
}

#endif
