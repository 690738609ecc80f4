#include <algorithm>

#include <gtest/gtest.h>

#include "Player.hpp"
#include "TestWorlds.hpp"

namespace {

// A lost game runs on until the next key or window event, however long that
// takes. The fall must come to rest at the bound instead of ever overflowing
// the top edge; the sanitizer build turns an overflow into a failure.
class FallBoundTest : public testing::TestWithParam<int> {};

// Enough frames to fall from the window to the bound, and then some.
constexpr int framesOfFall = 340'000;

TEST_P(FallBoundTest, AFallingPlayerComesToRestAtTheLowestTopEdge) {
    Level world;
    Player* player = &world.player();
    player->setYTop(GetParam());
    // Walked right, past the lowest platform's right end at 540: nothing is below.
    for (int event = 0; event < 500; ++event) {
        world.playerMoveRight();
    }
    int previous = player->getYTop();
    for (int frame = 1; frame <= framesOfFall; ++frame) {
        world.step();
        const int ytop = player->getYTop();
        ASSERT_EQ(ytop, std::min(previous + 3, Player::lowestYTop)) << "frame " << frame;
        previous = ytop;
    }
    EXPECT_EQ(previous, Player::lowestYTop);
    EXPECT_TRUE(world.isGameover());
}

// The three remainders of the distance to the bound in steps of 3.
INSTANTIATE_TEST_SUITE_P(StartingTopEdges, FallBoundTest, testing::Values(100, 101, 102));

}  // namespace
