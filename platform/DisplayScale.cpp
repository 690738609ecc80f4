// On a screen that the desktop runs at 200 % (GNOME and Plasma then tell X
// clients Xft.dpi: 192), a 640 x 480 window covers a sixth of the screen's
// width, and a compositor that scales it up itself blurs every edge. Allegro
// reads no Xft.dpi and has no scale of its own, and its primitives drawn under
// a scale transform land their outlines a pixel off. So the window is made n
// times as large, the world draws its 640 x 480 frame into a bitmap as at 96
// dpi, and that bitmap is drawn whole into the window with nearest sampling:
// each pixel becomes a sharp n x n square, and the game is unchanged at n = 1.

#include "DisplayScale.hpp"

#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include <allegro5/allegro.h>

namespace {

constexpr double baseDpi = 96.0;
// X keeps a window's place and size in 16 bits; a scale that would make the
// window larger than that is no scale the user can have meant.
constexpr int largestSide = 32767;

struct ScaledFrames {
    ALLEGRO_DISPLAY* window = nullptr;
    ALLEGRO_BITMAP* picture = nullptr;
    int width = 0;
    int height = 0;
    int scale = 1;
};

ScaledFrames frames;

bool fitsX(int scale, int width, int height) {
    return scale >= 1 && scale <= largestSide / width && scale <= largestSide / height;
}

// A whole number and nothing else: no sign, no spaces, no fraction.
std::optional<int> wholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> scaleSetByHand(int width, int height) {
    const char* setting = std::getenv("BLOCKHOP_SCALE");
    if (setting == nullptr) {
        return std::nullopt;
    }
    const std::optional<int> scale = wholeNumber(setting);
    if (!scale || !fitsX(*scale, width, height)) {
        return std::nullopt;
    }
    return scale;
}

// Xft.dpi as X clients' font code reads it, from the resources the desktop
// put on the root window, whatever their patterns (Xft.dpi, *dpi).
std::optional<std::string> xftDpi(const char* resources) {
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    char* type = nullptr;
    XrmValue value{};
    std::optional<std::string> dpi;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) != False &&
        value.addr != nullptr && std::strcmp(type, "String") == 0) {
        dpi = value.addr;
    }
    XrmDestroyDatabase(database);
    return dpi;
}

// Settings daemons write the dpi as a whole number or with a fraction.
int scaleOfDpi(const std::string& text, int width, int height) {
    double dpi = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, dpi);
    if (error != std::errc{} || stop != end || !std::isfinite(dpi) || dpi < baseDpi) {
        return 1;
    }
    const double scale = std::floor(dpi / baseDpi);
    if (scale > largestSide) {
        return 1;
    }
    const int whole = static_cast<int>(scale);
    return fitsX(whole, width, height) ? whole : 1;
}

// The connection that Allegro draws on is in reach only once the window is
// made, and the window must have its size by then, so the resources are read
// on a connection of a moment's own: Xlib fetches them as it connects.
int scaleOfDisplay(int width, int height) {
    Display* connection = XOpenDisplay(nullptr);
    if (connection == nullptr) {
        return 1;
    }
    std::optional<std::string> dpi;
    if (const char* resources = XResourceManagerString(connection)) {
        dpi = xftDpi(resources);
    }
    XCloseDisplay(connection);
    return dpi ? scaleOfDpi(*dpi, width, height) : 1;
}

int displayScale(int width, int height) {
    if (const std::optional<int> byHand = scaleSetByHand(width, height)) {
        return *byHand;
    }
    return scaleOfDisplay(width, height);
}

// A video bitmap, so that the picture is drawn and scaled where the window is;
// without a linear filter among its flags it is sampled nearest. Every frame
// draws it whole, so Allegro need not keep its pixels against a lost context.
// Bitmaps made afterwards (the window's icons) get the flags they had before.
ALLEGRO_BITMAP* createPicture(int width, int height) {
    const int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP | ALLEGRO_NO_PRESERVE_TEXTURE);
    ALLEGRO_BITMAP* picture = al_create_bitmap(width, height);
    al_set_new_bitmap_flags(flags);
    return picture;
}

ALLEGRO_DISPLAY* createWindowAtScale(int width, int height, int scale) {
    ALLEGRO_DISPLAY* window = al_create_display(width * scale, height * scale);
    if (window == nullptr) {
        return nullptr;
    }
    ALLEGRO_BITMAP* picture = createPicture(width, height);
    if (picture == nullptr) {
        al_destroy_display(window);
        return nullptr;
    }
    frames = {window, picture, width, height, scale};
    return window;
}

}  // namespace

ALLEGRO_DISPLAY* createScaledDisplay(int width, int height) {
    const int scale = displayScale(width, height);
    if (scale > 1) {
        if (ALLEGRO_DISPLAY* window = createWindowAtScale(width, height, scale)) {
            return window;
        }
    }
    return al_create_display(width, height);
}

void startScaledFrame() {
    if (frames.picture != nullptr) {
        al_set_target_bitmap(frames.picture);
    }
}

void finishScaledFrame() {
    if (frames.picture == nullptr) {
        return;
    }
    al_set_target_backbuffer(frames.window);
    const auto width = static_cast<float>(frames.width);
    const auto height = static_cast<float>(frames.height);
    const auto scale = static_cast<float>(frames.scale);
    al_draw_scaled_bitmap(frames.picture, 0.0F, 0.0F, width, height, 0.0F, 0.0F, width * scale,
                          height * scale, 0);
}

void stopScaledFrames() {
    if (frames.picture != nullptr) {
        al_destroy_bitmap(frames.picture);
    }
    frames = ScaledFrames{};
}
