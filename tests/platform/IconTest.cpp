#include <cstddef>
#include <ostream>
#include <png.h>
#include <string>
#include <vector>

#include <allegro5/allegro.h>

#include <gtest/gtest.h>

#include "Icon.hpp"
#include "Rgb.hpp"
#include "TestSupport.hpp"

namespace {

// The colours met along a line of the icon, each run of equal pixels once.
std::vector<Rgb> coloursAlong(ALLEGRO_BITMAP* icon, int x, int y, int dx, int dy) {
    std::vector<Rgb> colours;
    const int size = al_get_bitmap_width(icon);
    for (; x < size && y < size; x += dx, y += dy) {
        const Rgb colour = rgbAt(icon, x, y);
        if (colours.empty() || !(colours.back() == colour)) {
            colours.push_back(colour);
        }
    }
    return colours;
}

class GameIcon : public testing::TestWithParam<int> {
protected:
    void TearDown() override {
        if (icon != nullptr) {
            al_destroy_bitmap(icon);
        }
    }

    ALLEGRO_BITMAP* icon = nullptr;
};

// At every size, even the smallest, the player stands yellow on the green
// platform against the sky, each block inside its black outline. The view is
// 64 pixels of the level square: the player's middle is at 30, the platform's
// at 32 across and below the player. The icon is drawn in memory whatever the
// caller has asked bitmaps to be (here video bitmaps, which need a display
// that these tests do not have), and leaves the caller's settings as it
// found them.
TEST_P(GameIcon, ShowsThePlayerStandingOnAPlatformAgainstTheSky) {
    const int size = GetParam();
    MemoryCanvas screen;
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);

    icon = createIcon(size);
    const int flagsAfter = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(0);

    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(flagsAfter, ALLEGRO_VIDEO_BITMAP);
    EXPECT_EQ(al_get_target_bitmap(), screen.get()) << "the icon left the drawing on itself";
    EXPECT_EQ(al_get_bitmap_width(icon), size);
    EXPECT_EQ(al_get_bitmap_height(icon), size);
    const std::vector<Rgb> downThePlayer{skyBlue, black, yellow, black, green};
    EXPECT_EQ(coloursAlong(icon, size * 30 / 64, 0, 0, 1), downThePlayer);
    const std::vector<Rgb> acrossThePlatform{skyBlue, black, green, black, skyBlue};
    EXPECT_EQ(coloursAlong(icon, 0, size * 56 / 64, 1, 0), acrossThePlatform);
}

// Every pixel of the PNG that the build drew at the icon's size, as libpng
// reads it back: width, height and the pixels' colours row by row.
struct Png {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<Rgb> pixels;
};

Png readPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Png png;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        ADD_FAILURE() << path << ": " << image.message;
        return png;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) {
        ADD_FAILURE() << path << ": " << image.message;
        return png;
    }
    png.width = image.width;
    png.height = image.height;
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
        png.pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
    }
    return png;
}

// The menu shows the picture the window carries: each installed PNG is the
// icon drawn at its size, pixel for pixel.
TEST_P(GameIcon, InstalledPictureIsTheIconPixelForPixel) {
    const int size = GetParam();
    const Png png = readPng(BLOCKHOP_ICON_DIR "/blockhop-" + std::to_string(size) + ".png");
    ASSERT_EQ(png.width, static_cast<unsigned>(size));
    ASSERT_EQ(png.height, static_cast<unsigned>(size));
    icon = createIcon(size);
    ASSERT_NE(icon, nullptr);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Rgb drawn = rgbAt(icon, x, y);
            const Rgb written = png.pixels[static_cast<std::size_t>(y * size + x)];
            ASSERT_EQ(written, drawn) << "at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(InstalledSizes, GameIcon, testing::Values(16, 32, 48, 64, 128, 256));

}  // namespace
