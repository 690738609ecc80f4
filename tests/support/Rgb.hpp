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
};

// The game's colours, as the tests expect to find them: the platforms, the
// player in the air and standing, the outlines and the sky.
inline constexpr Rgb green{64, 192, 64};
inline constexpr Rgb orange{255, 128, 0};
inline constexpr Rgb yellow{255, 255, 0};
inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb skyBlue{128, 192, 255};

// The name of one of the game's colours, or null for any other.
inline const char* colourName(const Rgb& c) {
    struct Named {
        Rgb colour;
        const char* name;
    };
    constexpr Named named[] = {{green, "green"},
                               {orange, "orange"},
                               {yellow, "yellow"},
                               {black, "black"},
                               {skyBlue, "sky blue"}};
    for (const Named& n : named) {
        if (n.colour == c) {
            return n.name;
        }
    }
    return nullptr;
}

// A failure names the game's colours: "orange (255, 128, 0)", any other as
// "rgb(1, 2, 3)".
inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    if (const char* name = colourName(c)) {
        out << name << " ";
    } else {
        out << "rgb";
    }
    return out << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}

inline Rgb rgbOf(ALLEGRO_COLOR color) {
    Rgb c{};
    al_unmap_rgb(color, &c.r, &c.g, &c.b);
    return c;
}

inline Rgb rgbAt(ALLEGRO_BITMAP* bitmap, int x, int y) {
    return rgbOf(al_get_pixel(bitmap, x, y));
}

#endif
