/*
 * Checks the box geometry of Rectangle and Player with y growing downwards: when two boxes
 * overlap, when a player stands on a block, and how setters and moves shift the edges. Overlap and
 * standing are driven by tables whose rows hold positions and expected answers, chosen in pairs
 * one pixel either side of a limit. The remaining tests build their own actors and read the edges
 * back.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "NamedCase.hpp"
#include "Player.hpp"
#include "Rectangle.hpp"
#include "TestSupport.hpp"

namespace {

Rectangle blockAt(const Box& box) {
    return Rectangle(box.xleft, box.ytop, box.width, box.height);
}

struct OverlapCase : NamedCase {
    Box box1;
    Box box2;
    bool intersects;
};

class OverlapTest : public testing::TestWithParam<OverlapCase> {};

// Asked both ways round, because each box runs the check against the other and the answers must
// agree.
TEST_P(OverlapTest, IsSymmetricAndCountsOnlySharedPixels) {
    const OverlapCase& c = GetParam();
    Rectangle a = blockAt(c.box1);
    Rectangle b = blockAt(c.box2);
    EXPECT_EQ(a.isIntersect(&b), c.intersects) << c.name;
    EXPECT_EQ(b.isIntersect(&a), c.intersects) << c.name << ", boxes swapped";
}

// A box from 0 that is 10 wide covers columns 0 to 9, so a neighbour at 10 only touches it, while
// one at 9 shares a column. A box of zero width counts when it lies strictly between the other's
// edges, as at 5, but not on the edge at 0.
INSTANTIATE_TEST_SUITE_P(
    Boxes, OverlapTest,
    testing::Values(OverlapCase{"shared vertical edge", {0, 0, 10, 10}, {10, 0, 10, 10}, false},
                    OverlapCase{"one pixel column", {0, 0, 10, 10}, {9, 0, 10, 10}, true},
                    OverlapCase{"shared horizontal edge", {0, 0, 10, 10}, {0, 10, 10, 10}, false},
                    OverlapCase{"one pixel row", {0, 0, 10, 10}, {0, 9, 10, 10}, true},
                    OverlapCase{"corner only", {0, 0, 10, 10}, {10, 10, 5, 5}, false},
                    OverlapCase{"same box", {0, 0, 10, 10}, {0, 0, 10, 10}, true},
                    OverlapCase{"inside", {2, 2, 3, 3}, {0, 0, 10, 10}, true},
                    OverlapCase{"zero width inside", {5, 2, 0, 5}, {0, 0, 10, 10}, true},
                    OverlapCase{"zero width on left edge", {0, 2, 0, 5}, {0, 0, 10, 10}, false}),
    CaseName{});

struct StandingCase {
    int xleft;
    int ytop;
    bool stands;
    bool intersects;
};

// Lets googletest show the position in a failure message.
std::ostream& operator<<(std::ostream& out, const StandingCase& c) {
    return out << "player at " << c.xleft << ", " << c.ytop;
}

class StandingTest : public testing::TestWithParam<StandingCase> {};

// The level's first platform, with a player box put at each position.
TEST_P(StandingTest, NeedsASharedColumnAndABottomEdgeInTheLandingBand) {
    const StandingCase& c = GetParam();
    Player player(c.xleft, c.ytop);
    Rectangle platform(50, 200, 200, 30);
    EXPECT_EQ(player.isOver(&platform), c.stands);
    EXPECT_EQ(player.isIntersect(&platform), c.intersects);
}

// The player is 32 pixels square and the platform's top is at 200. Tops of 168 and 177 put the
// bottom edge at 200 and 209, the two ends of the landing band; 167 and 178 give 199 and 210, just
// outside it. Sideways, 18 puts the right edge at 50, where the platform begins, and 19 shares one
// column.
INSTANTIATE_TEST_SUITE_P(
    FirstPlatform, StandingTest,
    testing::Values(StandingCase{100, 168, true, false}, StandingCase{100, 177, true, true},
                    StandingCase{100, 178, false, true}, StandingCase{100, 167, false, false},
                    StandingCase{100, 190, false, true}, StandingCase{18, 168, false, false},
                    StandingCase{19, 168, true, false}, StandingCase{250, 168, false, false},
                    StandingCase{249, 168, true, false}),
    CaseName{});

// The block ends at 205, so a bottom edge at 207 is already below it and still stands, while 210
// is outside the band.
TEST(StandingTest, BandIsMeasuredFromTheTopWhateverTheBlocksHeight) {
    Rectangle thin(50, 200, 200, 5);
    Player player(100, 0);
    player.setYBottom(207);
    EXPECT_TRUE(player.isOver(&thin));
    player.setYBottom(210);
    EXPECT_FALSE(player.isOver(&thin));
}

// The opposite edge follows from the size: right 100 less width 30 gives left 70, and top -7 plus
// height 40 gives bottom 33. Negative positions are kept as they are.
TEST(ActorTest, EdgeSettersMoveTheBoxAndKeepItsSize) {
    Rectangle block(10, 20, 30, 40);
    block.setXright(100);
    EXPECT_EQ(block.getXRight(), 100);
    EXPECT_EQ(block.getXLeft(), 70);
    block.setYBottom(200);
    EXPECT_EQ(block.getYBottom(), 200);
    EXPECT_EQ(block.getYTop(), 160);
    block.setXleft(-5);
    block.setYTop(-7);
    EXPECT_EQ(block.getXRight(), 25);
    EXPECT_EQ(block.getYBottom(), 33);
}

TEST(PlayerTest, MovesOnePixelPerCommandWithNoBoundAtTheWindowSides) {
    Player player(0, 50);
    player.moveLeft();
    EXPECT_EQ(player.getXLeft(), -1);
    player.setXleft(1000);
    player.moveRight();
    player.moveRight();
    EXPECT_EQ(player.getXLeft(), 1002);
    EXPECT_EQ(player.getXRight(), 1034);
    EXPECT_EQ(player.getYTop(), 50);
}

TEST(PlayerTest, IsAGreen32PixelSquareAnnouncedOnce) {
    // Must come before the player, whose constructor does the printing.
    CoutCapture out;
    Player player(100, 100);
    EXPECT_EQ(out.text(), "construction of an actor");
    EXPECT_EQ(player.getXRight(), 132);
    EXPECT_EQ(player.getYBottom(), 132);
    EXPECT_EQ(rgbOf(player.color), green);
}

// The player's bottom edge is at 202, within the landing band and overlapping the block, so
// nothing changes even when the two are in contact.
TEST(RectangleTest, StepAndInteractChangeNeitherBlock) {
    Rectangle block(50, 200, 200, 30);
    Player other(60, 170);
    block.step();
    block.interact(&other);
    EXPECT_EQ(block.getXLeft(), 50);
    EXPECT_EQ(block.getYTop(), 200);
    EXPECT_EQ(block.getXRight(), 250);
    EXPECT_EQ(block.getYBottom(), 230);
    EXPECT_EQ(rgbOf(block.color), green);
    EXPECT_EQ(other.getXLeft(), 60);
    EXPECT_EQ(other.getYTop(), 170);
    EXPECT_EQ(rgbOf(other.color), green);
}

}  // namespace
