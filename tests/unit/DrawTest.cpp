#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "LevelLayout.hpp"
#include "MyWorld.hpp"
#include "Player.hpp"
#include "Rectangle.hpp"
#include "TestSupport.hpp"
#include "TestWorlds.hpp"
#include "World.hpp"

namespace {

using Runs = std::vector<std::pair<Rgb, int>>;

// The colours met from (x, y) in steps of (dx, dy), one entry per run of equal pixels.
Runs runsAlong(const MemoryCanvas& canvas, int x, int y, int dx, int dy, int length) {
    Runs runs;
    for (int i = 0; i < length; ++i, x += dx, y += dy) {
        const Rgb colour = pixelAt(canvas, x, y);
        if (runs.empty() || !(runs.back().first == colour)) {
            runs.emplace_back(colour, 0);
        }
        ++runs.back().second;
    }
    return runs;
}

std::string describe(const Runs& runs) {
    std::ostringstream out;
    for (const auto& [colour, count] : runs) {
        out << colour << " x" << count << "; ";
    }
    return out.str();
}

// Crossing a box through its middle, both ways: the background, then the
// black outline, 3 pixels thick, ending on the edge, then the fill, then the
// outline again, ending on the far edge, then the background.
void expectOutlinedBox(const MemoryCanvas& canvas, const Box& box, const Rgb& fill,
                       const Rgb& around = skyBlue) {
    constexpr int margin = 5;
    constexpr int outline = 3;
    const int midX = box.xleft + box.width / 2;
    const int midY = box.ytop + box.height / 2;
    const Runs across{{around, margin - outline + 1},
                      {black, outline},
                      {fill, box.width - outline},
                      {black, outline},
                      {around, margin - 1}};
    const Runs down{{around, margin - outline + 1},
                    {black, outline},
                    {fill, box.height - outline},
                    {black, outline},
                    {around, margin - 1}};
    const Runs seenAcross =
        runsAlong(canvas, box.xleft - margin, midY, 1, 0, box.width + 2 * margin);
    const Runs seenDown = runsAlong(canvas, midX, box.ytop - margin, 0, 1, box.height + 2 * margin);
    EXPECT_EQ(seenAcross, across) << "across row " << midY << ": " << describe(seenAcross);
    EXPECT_EQ(seenDown, down) << "down column " << midX << ": " << describe(seenDown);
}

TEST(DrawTest, ABlockIsFilledInItsColourInsideABlackOutlineOnItsEdges) {
    MemoryCanvas canvas;
    al_clear_to_color(al_map_rgb(128, 192, 255));
    Rectangle block(50, 200, 200, 30);
    block.draw();
    expectOutlinedBox(canvas, {50, 200, 200, 30}, green);
}

TEST(DrawTest, AnEmptyWorldIsAllSky) {
    StubWorld world;
    MemoryCanvas canvas;
    al_clear_to_color(al_map_rgb(0, 0, 0));
    world.draw();
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            ASSERT_EQ(pixelAt(canvas, x, y), skyBlue) << "at " << x << ", " << y;
        }
    }
}

TEST(DrawTest, TheLevelShowsFourPlatformsAndThePlayerOnTheSky) {
    MyWorld world;
    MemoryCanvas canvas;
    world.draw();
    for (const Box& platform : levelPlatforms) {
        expectOutlinedBox(canvas, platform, green);
    }
    expectOutlinedBox(canvas, levelPlayerStart, green);
    EXPECT_EQ(pixelAt(canvas, 0, 0), skyBlue);
    EXPECT_EQ(pixelAt(canvas, 639, 479), skyBlue);
}

// Every pixel that a block's picture covers: its outline, 3 pixels thick,
// ending on the edges, and the fill inside. Stated pixel by pixel, so that
// nothing drawn earlier may show through anywhere.
void expectBlockCovers(const MemoryCanvas& canvas, const Box& box, const Rgb& fill) {
    const int xright = box.xleft + box.width;
    const int ybottom = box.ytop + box.height;
    int wrong = 0;
    for (int y = box.ytop - 2; y <= ybottom; ++y) {
        for (int x = box.xleft - 2; x <= xright; ++x) {
            const bool onOutline =
                x <= box.xleft || x >= xright - 2 || y <= box.ytop || y >= ybottom - 2;
            const Rgb expected = onOutline ? black : fill;
            const Rgb seen = pixelAt(canvas, x, y);
            if (!(seen == expected) && wrong++ == 0) {
                ADD_FAILURE() << "at " << x << ", " << y << ": " << seen << ", not " << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "pixels of the block that are not its own";
}

// Sunk into the first platform and falling through it, orange: the player's
// whole picture lies over the platform's and the sky's.
TEST(DrawTest, ThePlayerIsDrawnOverThePlatforms) {
    Level world;
    world.player().setXleft(60);
    world.player().setYTop(190);
    MemoryCanvas canvas;
    world.step();
    world.draw();
    expectBlockCovers(canvas, {60, 193, 32, 32}, orange);
}

}  // namespace
