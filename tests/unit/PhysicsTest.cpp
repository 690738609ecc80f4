#include <climits>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "JumpArc.hpp"
#include "NamedCase.hpp"
#include "PlatformerWorld.hpp"
#include "Player.hpp"
#include "PlayerMatchers.hpp"
#include "SameEntries.hpp"
#include "TestSupport.hpp"
#include "TestWorlds.hpp"

namespace {

// Level ground: one wide block with its top edge at 300.
constexpr int groundTop = 300;
constexpr Box ground{0, groundTop, 640, 30};

using testing::AllOf;

// A frame that landed the player draws it yellow.
bool drawnStanding(const Player& player) {
    return rgbOf(player.color) == yellow;
}

// Puts the player on its feet on the ground below it: the one frame that
// lets a jump command through. A landing a pixel off would shift the whole
// flight after it, and so is told apart here.
void standUp(Course& course) {
    course.step();
    ASSERT_THAT(course.player(), AllOf(Stands(), BottomEdgeAt(groundTop)));
}

// Runs frames until one lands the player, at most a limit; returns the
// number of that frame, counting from 1, or 0 if none did.
int framesUntilDrawnYellow(PlatformerWorld& world, const Player& player, int limit = 200) {
    for (int frame = 1; frame <= limit; ++frame) {
        world.step();
        if (drawnStanding(player)) {
            return frame;
        }
    }
    return 0;
}

// The height of the bottom edge above the take-off level, after each frame
// of a hop on level ground: the arc, then the fall until frame 67, whose fall
// brings the bottom edge 1 below the ground and whose landing lifts it by 1.
std::vector<int> hopOnLevelGround() {
    std::vector<int> rise;
    for (int frame = 1; frame < 67; ++frame) {
        rise.push_back(arcRise(frame));
    }
    rise.push_back(0);
    return rise;
}

struct Flight {
    std::vector<int> riseAboveGround;
    std::vector<bool> drawnStanding;
};

// Flies one hop from standing on level ground. With the up arrow held, the
// jump command also goes out before every frame of the flight.
Flight hop(bool upHeld) {
    Course course({ground}, 100, groundTop - 32);
    standUp(course);
    Player& player = course.player();
    course.playerJump();
    Flight flight;
    for (int frame = 1; frame <= 67; ++frame) {
        if (upHeld && frame > 1) {
            course.playerJump();
        }
        course.step();
        flight.riseAboveGround.push_back(groundTop - player.getYBottom());
        flight.drawnStanding.push_back(drawnStanding(player));
    }
    return flight;
}

TEST(JumpTest, FollowsTheArcAndLandsOnLevelGroundInFrame67) {
    const Flight flight = hop(false);
    EXPECT_PRED_FORMAT2(sameFrames, flight.riseAboveGround, hopOnLevelGround());
    std::vector<bool> onlyTheLastFrameLands(67, false);
    onlyTheLastFrameLands.back() = true;
    EXPECT_PRED_FORMAT2(sameFrames, flight.drawnStanding, onlyTheLastFrameLands);
}

TEST(JumpTest, ACommandInTheAirChangesNothingButTheFrameAfterALandingTakesOff) {
    const Flight flight = hop(true);
    EXPECT_PRED_FORMAT2(sameFrames, flight.riseAboveGround, hopOnLevelGround());

    Course course({ground}, 100, groundTop - 32);
    standUp(course);
    for (int hopNumber = 1; hopNumber <= 3; ++hopNumber) {
        int framesInTheAir = 0;
        do {
            course.playerJump();
            course.step();
            ++framesInTheAir;
        } while (!drawnStanding(course.player()) && framesInTheAir < 200);
        EXPECT_EQ(framesInTheAir, 67) << "hop " << hopNumber;
    }
}

TEST(JumpTest, IsRefusedUntilThePlayerHasLanded) {
    Course course({ground}, 100, groundTop - 32 - 30);
    course.playerJump();
    course.step();
    EXPECT_EQ(course.player().getYTop(), groundTop - 32 - 27) << "fell 3, did not rise";
}

struct LandingCase {
    int belowTop;  // where the fall puts the bottom edge, below the block's top edge
    bool lands;
};

std::ostream& operator<<(std::ostream& out, const LandingCase& c) {
    return out << "bottom edge " << std::abs(c.belowTop) << (c.belowTop < 0 ? " above" : " below")
               << " the top";
}

class LandingBandTest : public testing::TestWithParam<LandingCase> {};

TEST_P(LandingBandTest, CatchesABottomEdgeUpTo9PixelsBelowTheTop) {
    const LandingCase& c = GetParam();
    Course course({ground}, 100, groundTop + c.belowTop - 3 - 32);
    course.step();
    const Player& player = course.player();
    EXPECT_THAT(player, standing(c.lands));
    EXPECT_EQ(rgbOf(player.color), c.lands ? yellow : orange);
    EXPECT_EQ(player.getYBottom(), c.lands ? groundTop : groundTop + c.belowTop);
}

INSTANTIATE_TEST_SUITE_P(BelowTheTop, LandingBandTest,
                         testing::Values(LandingCase{0, true}, LandingCase{9, true},
                                         LandingCase{10, false}, LandingCase{-1, false}),
                         CaseName{});

struct LedgeCase {
    int height;  // of the ledge's top edge above the take-off level
    int landingFrame;
    int finalRise;
};

std::ostream& operator<<(std::ostream& out, const LedgeCase& c) {
    return out << "ledge " << c.height << " above the take-off";
}

class LedgeTest : public testing::TestWithParam<LedgeCase> {};

// A ledge hangs over the ground, wide enough to share every column of the
// jump; the player rises through it and can land on it only from frame 40.
TEST_P(LedgeTest, IsReachedOnlyOnceTheJumpCounterIsBackAtZero) {
    const LedgeCase& c = GetParam();
    Course course({ground, {0, groundTop - c.height, 640, 5}}, 100, groundTop - 32);
    standUp(course);
    course.playerJump();
    EXPECT_EQ(framesUntilDrawnYellow(course, course.player()), c.landingFrame);
    EXPECT_EQ(groundTop - course.player().getYBottom(), c.finalRise);
}

INSTANTIATE_TEST_SUITE_P(AboveTheTakeOff, LedgeTest,
                         testing::Values(LedgeCase{50, 50, 50}, LedgeCase{79, 41, 79},
                                         LedgeCase{80, 40, 80}, LedgeCase{89, 40, 89},
                                         LedgeCase{90, 67, 0}, LedgeCase{98, 67, 0}),
                         CaseName{});

struct StepUpCase {
    int rise;  // of the higher block's top edge over the lower one's
    bool higherComesFirst;
    bool liftedOnto;
};

std::ostream& operator<<(std::ostream& out, const StepUpCase& c) {
    return out << "higher by " << c.rise
               << (c.higherComesFirst ? ", listed first" : ", listed last");
}

class StepUpTest : public testing::TestWithParam<StepUpCase> {};

// The player stands on the lower block and reaches over the edge of the
// adjacent higher one; each frame sinks it 3, and the landings go in list order.
TEST_P(StepUpTest, LiftsThePlayerOntoAHigherBlockWithinTheLandingBand) {
    const StepUpCase& c = GetParam();
    const Box lower{0, groundTop, 200, 30};
    const Box higher{200, groundTop - c.rise, 200, 30};
    Course course = c.higherComesFirst ? Course({higher, lower}, 180, groundTop - 32)
                                       : Course({lower, higher}, 180, groundTop - 32);
    course.step();
    EXPECT_THAT(course.player(), Stands());
    EXPECT_EQ(course.player().getYBottom(), c.liftedOnto ? groundTop - c.rise : groundTop);
}

INSTANTIATE_TEST_SUITE_P(Rises, StepUpTest,
                         testing::Values(StepUpCase{1, true, true}, StepUpCase{1, false, true},
                                         StepUpCase{6, true, true}, StepUpCase{6, false, true},
                                         StepUpCase{7, true, false}, StepUpCase{7, false, true},
                                         StepUpCase{9, true, false}, StepUpCase{9, false, true},
                                         StepUpCase{10, true, false}, StepUpCase{10, false, false}),
                         CaseName{});

TEST(LevelTest, ThePlayerFallsOrangeThenStandsYellowOnTheFirstPlatform) {
    Level level;
    Player& player = level.player();
    for (int frame = 1; frame <= 22; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        level.playerJump();
        level.step();
        ASSERT_THAT(player, AllOf(DrawnIn(orange), TopEdgeAt(100 + 3 * frame)));
    }
    for (int frame = 23; frame <= 200; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        level.step();
        ASSERT_THAT(player, AllOf(Stands(), TopEdgeAt(168)));
    }
    EXPECT_EQ(player.getXLeft(), 100);
}

struct LedgeWalk {
    int xleft;
    bool stays;
};

std::ostream& operator<<(std::ostream& out, const LedgeWalk& c) {
    return out << "left edge at " << c.xleft;
}

class WalkOffTest : public testing::TestWithParam<LedgeWalk> {};

TEST_P(WalkOffTest, ThePlayerStaysOnTheFirstPlatformWhileItSharesAColumn) {
    const LedgeWalk& c = GetParam();
    Level level;
    Player& player = level.player();
    ASSERT_EQ(framesUntilDrawnYellow(level, player), 23);
    player.setXleft(c.xleft);
    level.step();
    EXPECT_THAT(player, standing(c.stays));
    EXPECT_EQ(player.getYTop(), c.stays ? 168 : 171);
}

INSTANTIATE_TEST_SUITE_P(FirstPlatform, WalkOffTest,
                         testing::Values(LedgeWalk{19, true}, LedgeWalk{249, true},
                                         LedgeWalk{18, false}, LedgeWalk{250, false}),
                         CaseName{});

TEST(LevelTest, WalkingOffTheFirstPlatformToTheRightLandsOnTheSecond) {
    Level level;
    Player& player = level.player();
    ASSERT_EQ(framesUntilDrawnYellow(level, player), 23);
    while (player.getXLeft() < 250) {
        level.playerMoveRight();
    }
    EXPECT_EQ(framesUntilDrawnYellow(level, player), 17);
    EXPECT_EQ(player.getYBottom(), 250);
}

struct PlatformJump {
    int fromTop;
    int ontoTop;
    int landingFrame;
};

std::ostream& operator<<(std::ostream& out, const PlatformJump& c) {
    return out << "from " << c.fromTop << " onto " << c.ontoTop;
}

class PlatformJumpTest : public testing::TestWithParam<PlatformJump> {};

TEST_P(PlatformJumpTest, JumpsThroughTheHigherPlatformAndLandsOnIt) {
    const PlatformJump& c = GetParam();
    Level level;
    Player& player = level.player();
    player.setXleft(200);
    player.setYBottom(c.fromTop);
    level.step();
    ASSERT_THAT(player, Stands());
    level.playerJump();
    EXPECT_EQ(framesUntilDrawnYellow(level, player), c.landingFrame);
    EXPECT_EQ(player.getYBottom(), c.ontoTop);
}

INSTANTIATE_TEST_SUITE_P(Level, PlatformJumpTest,
                         testing::Values(PlatformJump{330, 250, 40}, PlatformJump{400, 330, 44},
                                         PlatformJump{250, 200, 50}),
                         CaseName{});

TEST(LevelTest, WalkingOffTheLowestPlatformLosesTheGameInThe40thFrameOfTheFall) {
    Level level;
    Player& player = level.player();
    player.setXleft(540);
    player.setYBottom(400);
    for (int frame = 1; frame <= 39; ++frame) {
        level.step();
    }
    EXPECT_EQ(player.getYTop(), 485);
    EXPECT_FALSE(level.isGameover()) << "the player's top edge at 485 after 39 frames of the fall: "
                                        "the game is lost only below 485";
    level.step();
    EXPECT_EQ(player.getYTop(), 488);
    EXPECT_TRUE(level.isGameover()) << "the player's top edge at 488 after 40 frames of the fall";
}

TEST(FallTest, StopsAtItsBoundFarBelowTheWindow) {
    Course course({}, 100, Player::lowestYTop - 4);
    Player& player = course.player();
    course.step();
    EXPECT_EQ(player.getYTop(), Player::lowestYTop - 1);
    course.step();
    course.step();
    EXPECT_EQ(player.getYTop(), Player::lowestYTop);
    EXPECT_TRUE(course.isGameover());
}

TEST(FallTest, NeverOverflowsFromBeyondItsBound) {
    Course course({}, 100, INT_MAX);
    course.step();
    EXPECT_EQ(course.player().getYTop(), Player::lowestYTop);
}

}  // namespace
