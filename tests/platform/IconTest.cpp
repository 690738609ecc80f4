#include <array>
#include <cstddef>
#include <ostream>
#include <png.h>
#include <string>
#include <vector>

#include <allegro5/allegro.h>

#include <gtest/gtest.h>

#include "Icon.hpp"
#include "NamedCase.hpp"
#include "Rgb.hpp"
#include "SameEntries.hpp"
#include "TestSupport.hpp"

namespace {

// A run of equal pixels along a line of the icon, known by its colour and
// the first pixel it covers, counted from the start of the line.
struct ColourRun {
    Rgb colour;
    int first;

    friend bool operator==(const ColourRun& a, const ColourRun& b) {
        return a.colour == b.colour && a.first == b.first;
    }
    friend std::ostream& operator<<(std::ostream& out, const ColourRun& run) {
        return out << run.colour << " from " << run.first;
    }
};

std::vector<ColourRun> runsAlong(ALLEGRO_BITMAP* icon, int x, int y, int dx, int dy) {
    std::vector<ColourRun> runs;
    const int size = al_get_bitmap_width(icon);
    for (int at = 0; x < size && y < size; x += dx, y += dy, ++at) {
        const Rgb colour = rgbAt(icon, x, y);
        if (runs.empty() || !(runs.back().colour == colour)) {
            runs.push_back({colour, at});
        }
    }
    return runs;
}

// The colours met along a line of the icon, each run of equal pixels once.
std::vector<Rgb> coloursAlong(ALLEGRO_BITMAP* icon, int x, int y, int dx, int dy) {
    std::vector<Rgb> colours;
    for (const ColourRun& run : runsAlong(icon, x, y, dx, dy)) {
        colours.push_back(run.colour);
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

inline constexpr SameEntries sameRuns{"run"};

// Where the blocks' edges fall at each installed size, worked out by hand
// from the icon's rule rather than drawn by the icon's own code. The view's
// 64 pixels scale by size / 64. A block's fill spans its box; its outline, 3
// view pixels thick, is centred on each edge, spanning 1.5 either side; a
// pixel shows what spans its centre. The player's box runs from 14 to 46 in
// the view, across and down; the platform's from 6 to 58 across and from 46
// down, past the view's bottom. At 16 pixels, a quarter, the player's outline
// spans 3.125 to 3.875 (pixel 3), its fill 3.875 to 11.125 (4 to 10), its far
// outline 11.125 to 11.875 (pixel 11); at 128, twice, the outline spans 25 to
// 31 (pixels 25 to 30). Each row is the first pixel of the near outline, the
// fill, the far outline and what lies past it.
struct IconEdges {
    int size;
    std::array<int, 4> player;
    std::array<int, 4> platform;
};

std::ostream& operator<<(std::ostream& out, const IconEdges& edges) {
    return out << edges.size << " pixels";
}

class IconGeometry : public testing::TestWithParam<IconEdges> {};

// Across the player's middle, at 30 of the view, and down it; across the
// platform below the player, at 56. The player's bottom outline lies on the
// platform's top one.
TEST_P(IconGeometry, PutsEveryEdgeWhereTheViewScaledToTheSizePutsIt) {
    const IconEdges& e = GetParam();
    ALLEGRO_BITMAP* icon = createIcon(e.size);
    ASSERT_NE(icon, nullptr);
    const int playerMiddle = e.size * 30 / 64;
    const int platformMiddle = e.size * 56 / 64;
    const auto [outline, fill, farOutline, past] = e.player;
    const auto [platformOutline, platformFill, platformFarOutline, platformPast] = e.platform;

    EXPECT_PRED_FORMAT2(
        sameRuns, runsAlong(icon, 0, playerMiddle, 1, 0),
        (std::vector<ColourRun>{
            {skyBlue, 0}, {black, outline}, {yellow, fill}, {black, farOutline}, {skyBlue, past}}))
        << "across the player's middle, row " << playerMiddle;
    EXPECT_PRED_FORMAT2(
        sameRuns, runsAlong(icon, playerMiddle, 0, 0, 1),
        (std::vector<ColourRun>{
            {skyBlue, 0}, {black, outline}, {yellow, fill}, {black, farOutline}, {green, past}}))
        << "down the player's middle, column " << playerMiddle;
    EXPECT_PRED_FORMAT2(sameRuns, runsAlong(icon, 0, platformMiddle, 1, 0),
                        (std::vector<ColourRun>{{skyBlue, 0},
                                                {black, platformOutline},
                                                {green, platformFill},
                                                {black, platformFarOutline},
                                                {skyBlue, platformPast}}))
        << "across the platform, row " << platformMiddle;
    al_destroy_bitmap(icon);
}

INSTANTIATE_TEST_SUITE_P(InstalledSizes, IconGeometry,
                         testing::Values(IconEdges{16, {3, 4, 11, 12}, {1, 2, 14, 15}},
                                         IconEdges{32, {6, 8, 22, 24}, {2, 4, 28, 30}},
                                         IconEdges{48, {9, 12, 33, 36}, {3, 6, 42, 45}},
                                         IconEdges{64, {12, 15, 44, 47}, {4, 7, 56, 59}},
                                         IconEdges{128, {25, 31, 89, 95}, {9, 15, 113, 119}},
                                         IconEdges{256, {50, 62, 178, 190}, {18, 30, 226, 238}}),
                         CaseName{});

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
