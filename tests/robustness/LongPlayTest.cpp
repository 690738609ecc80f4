#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include <allegro5/allegro.h>

#include <gtest/gtest.h>

#include "Actor.hpp"
#include "JumpArc.hpp"
#include "LevelLayout.hpp"
#include "PlatformerWorld.hpp"
#include "Player.hpp"
#include "Rectangle.hpp"
#include "TestSupport.hpp"
#include "TestWorlds.hpp"

namespace {

constexpr int framesToPlay = 1'000'000;
constexpr std::uint32_t seed = 20240611;
// The two worlds' pictures are compared this often; a picture costs far more than a frame.
constexpr int framesPerPictureCheck = 4096;

// The counter's last frame of a jump, after which the player falls and may land.
constexpr int lastJumpFrame = lastArcFrame + 1;
constexpr int landingTolerance = 10;

// Counts, per actor, how often its destructor has run.
class DeletionTally {
public:
    explicit DeletionTally(std::vector<int>& acounts) : counts(acounts), id(acounts.size()) {
        counts.push_back(0);
    }
    ~DeletionTally() {
        ++counts[id];
    }
    DeletionTally(const DeletionTally&) = delete;
    DeletionTally& operator=(const DeletionTally&) = delete;

private:
    std::vector<int>& counts;
    std::size_t id;
};

class CountedBlock : public Rectangle {
public:
    CountedBlock(const Box& box, std::vector<int>& deletions)
        : Rectangle(box.xleft, box.ytop, box.width, box.height), tally(deletions) {}

private:
    DeletionTally tally;
};

// A player that also records what its own step and each landing did to its
// top edge, so that a frame's landings can be told from its fall and lift.
class ObservedPlayer : public Player {
public:
    explicit ObservedPlayer(std::vector<int>& deletions)
        : Player(levelPlayerStart.xleft, levelPlayerStart.ytop), tally(deletions) {}

    void step() override {
        Player::step();
        yTopAfterStep = getYTop();
        largestLift = 0;
        largestDrop = 0;
    }
    void interact(Actor* actor) override {
        const int before = getYTop();
        Player::interact(actor);
        largestLift = std::max(largestLift, before - getYTop());
        largestDrop = std::max(largestDrop, getYTop() - before);
    }

    int yTopAfterStep = 0;
    // How far one interaction of the last frame moved the player up, and down, at most.
    int largestLift = 0;
    int largestDrop = 0;

private:
    DeletionTally tally;
};

// The level rebuilt from counted actors, whose pointers the test keeps to
// watch them; the world owns them, the test only reads them.
class CountedLevel : public PlatformerWorld {
public:
    explicit CountedLevel(std::vector<int>& deletions) {
        for (const Box& box : levelPlatforms) {
            auto* block = new CountedBlock(box, deletions);
            addActor(block);
            blocks.push_back(block);
        }
        observed = new ObservedPlayer(deletions);
        addPlayer(observed);
    }
    bool isWon() override {
        return false;
    }

    std::vector<const CountedBlock*> blocks;
    ObservedPlayer* observed;
};

// Two memory bitmaps the size of the window, for comparing what two worlds draw.
class PictureComparison {
public:
    bool isReady() const {
        return canvases[0].get() != nullptr && canvases[1].get() != nullptr;
    }

    bool drawTheSame(World& a, World& b) {
        ALLEGRO_BITMAP* const first = draw(a, canvases[0]);
        ALLEGRO_BITMAP* const second = draw(b, canvases[1]);
        const ALLEGRO_LOCKED_REGION* firstPixels =
            al_lock_bitmap(first, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
        const ALLEGRO_LOCKED_REGION* secondPixels =
            al_lock_bitmap(second, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_READONLY);
        const std::size_t rowBytes = static_cast<std::size_t>(al_get_bitmap_width(first)) * 4;
        bool same = true;
        for (int y = 0; same && y < al_get_bitmap_height(first); ++y) {
            same = std::memcmp(rowOf(firstPixels, y), rowOf(secondPixels, y), rowBytes) == 0;
        }
        al_unlock_bitmap(first);
        al_unlock_bitmap(second);
        return same;
    }

private:
    static ALLEGRO_BITMAP* draw(World& world, const MemoryCanvas& canvas) {
        al_set_target_bitmap(canvas.get());
        world.draw();
        return canvas.get();
    }
    static const char* rowOf(const ALLEGRO_LOCKED_REGION* region, int y) {
        return static_cast<const char*>(region->data) +
               static_cast<std::ptrdiff_t>(y) * region->pitch;
    }

    std::array<MemoryCanvas, 2> canvases;
};

// What the jump rules allow the next frame, kept from the commands sent and
// the frames seen: the player's counter is private, its moves are not.
class JumpRules {
public:
    // A jump command takes off exactly when the last frame landed the player
    // and no jump has started since.
    void jumpCommand() {
        if (standing) {
            standing = false;
            frameOfJump = 1;
            ++takeOffs;
        }
    }
    // 0 outside a jump, else which frame after the take-off comes next.
    int nextFrameOfJump() const {
        return frameOfJump;
    }
    bool isStanding() const {
        return standing;
    }
    void frameDone(bool landed) {
        standing = landed;
        if (frameOfJump == lastJumpFrame) {
            ++completedArcs;
            frameOfJump = 0;
        } else if (frameOfJump > 0) {
            ++frameOfJump;
        }
    }

    int takeOffs = 0;
    int completedArcs = 0;

private:
    bool standing = false;
    int frameOfJump = 0;
};

struct Statistics {
    int frames = 0;
    int games = 0;
    int keyEvents = 0;
    int takeOffs = 0;
    int completedArcs = 0;
    // Arrivals, not frames spent standing.
    std::array<int, levelPlatforms.size()> landingsOn{};
};

enum HeldKey { Up, Down, Left, Right, OtherKey };

// One game: the counted level and the game's own level, fed the same
// commands in the same order, the way the shell sends them.
class Game {
public:
    explicit Game(std::vector<int>& deletions) : level(deletions) {}

    void moveLeft() {
        level.playerMoveLeft();
        real.playerMoveLeft();
        --expectedXleft;
    }
    void moveRight() {
        level.playerMoveRight();
        real.playerMoveRight();
        ++expectedXleft;
    }
    void jump() {
        level.playerJump();
        real.playerJump();
        rules.jumpCommand();
    }
    void step() {
        yTopBefore = level.observed->getYTop();
        level.step();
        real.step();
    }

    CountedLevel level;
    Level real;
    JumpRules rules;
    int expectedXleft = levelPlayerStart.xleft;
    int yTopBefore = levelPlayerStart.ytop;
};

testing::AssertionResult platformsAreUnchanged(const CountedLevel& level) {
    for (std::size_t i = 0; i < levelPlatforms.size(); ++i) {
        const CountedBlock& block = *level.blocks[i];
        const Box& box = levelPlatforms[i];
        if (block.getXLeft() != box.xleft || block.getYTop() != box.ytop ||
            block.getXRight() != box.xleft + box.width ||
            block.getYBottom() != box.ytop + box.height) {
            return testing::AssertionFailure() << "platform " << i + 1 << " has moved";
        }
        if (!(rgbOf(block.color) == green)) {
            return testing::AssertionFailure()
                   << "platform " << i + 1 << " is " << rgbOf(block.color);
        }
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult playerKeepsSizeAndColours(const Player& player) {
    if (player.getXRight() - player.getXLeft() != levelPlayerStart.width ||
        player.getYBottom() - player.getYTop() != levelPlayerStart.height) {
        return testing::AssertionFailure() << "the player is no longer 32 x 32";
    }
    const Rgb colour = rgbOf(player.color);
    if (!(colour == orange) && !(colour == yellow)) {
        return testing::AssertionFailure() << "the player is " << colour;
    }
    return testing::AssertionSuccess();
}

// The platform whose top edge the player's bottom edge rests on, or -1.
int platformUnder(const Player& player) {
    for (std::size_t i = 0; i < levelPlatforms.size(); ++i) {
        const Box& box = levelPlatforms[i];
        if (player.getYBottom() == box.ytop && player.getXRight() > box.xleft &&
            box.xleft + box.width > player.getXLeft()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The frame's step must follow the arc (or the fall), every landing must move
// the player up by less than the landing tolerance, and nothing may land it
// while the arc runs.
testing::AssertionResult frameFollowsTheArc(const Game& game, bool landed) {
    const ObservedPlayer& player = *game.level.observed;
    const int frameOfJump = game.rules.nextFrameOfJump();
    const bool inArc = frameOfJump >= 1 && frameOfJump <= lastArcFrame;
    const int expectedStep = inArc ? arcMove(frameOfJump) : fallPerFrame;
    const int stepMove = player.yTopAfterStep - game.yTopBefore;
    if (stepMove != expectedStep) {
        return testing::AssertionFailure()
               << (frameOfJump > 0 ? "frame " + std::to_string(frameOfJump) + " of a jump"
                                   : std::string("a frame outside a jump"))
               << " moved " << stepMove << " before landing, not " << expectedStep;
    }
    if (player.largestDrop > 0 || player.largestLift >= landingTolerance) {
        return testing::AssertionFailure() << "a landing moved the player " << player.largestDrop
                                           << " down or " << player.largestLift << " up";
    }
    const bool moved = player.getYTop() != player.yTopAfterStep;
    if (inArc && (landed || moved)) {
        return testing::AssertionFailure() << "landed in frame " << frameOfJump << " of the arc";
    }
    if (moved && !landed) {
        return testing::AssertionFailure() << "moved by a landing but drawn orange";
    }
    if (landed && platformUnder(player) < 0) {
        return testing::AssertionFailure() << "landed but rests on no platform";
    }
    if (player.getXLeft() != game.expectedXleft) {
        return testing::AssertionFailure()
               << "left edge " << player.getXLeft() << ", expected " << game.expectedXleft;
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult worldsAgree(Game& game) {
    const Player& counted = *game.level.observed;
    const Player& real = game.real.player();
    if (counted.getXLeft() != real.getXLeft() || counted.getYTop() != real.getYTop() ||
        !(rgbOf(counted.color) == rgbOf(real.color))) {
        return testing::AssertionFailure() << "the game's own level has its player elsewhere";
    }
    if (game.level.isGameover() != game.real.isGameover()) {
        return testing::AssertionFailure() << "the two levels disagree on game over";
    }
    return testing::AssertionSuccess();
}

// Random presses and releases of the arrows and of an unrelated key, with
// the timer's ticks between them; the shell turns every event into the held
// keys' commands and runs a frame once the queue is empty.
class LongPlay : public testing::Test {
protected:
    // Plays one game until a key event finds it lost or the frames run out.
    void playGame(Game& game) {
        while (stats.frames < framesToPlay) {
            const int events = eventsPerFrame(random);
            for (int e = 0; e < events; ++e) {
                if (isKeyEvent(random)) {
                    ++stats.keyEvents;
                    if (game.real.isGameover()) {
                        return;
                    }
                    toggle(static_cast<HeldKey>(whichKey(random)));
                }
                sendHeldKeyCommands(game);
            }
            game.step();
            ++stats.frames;
            ASSERT_NO_FATAL_FAILURE(checkFrame(game));
        }
    }

    void checkFrame(Game& game) {
        const ObservedPlayer& player = *game.level.observed;
        ASSERT_TRUE(platformsAreUnchanged(game.level)) << where();
        ASSERT_TRUE(playerKeepsSizeAndColours(player)) << where();
        const bool landed = rgbOf(player.color) == yellow;
        ASSERT_TRUE(frameFollowsTheArc(game, landed)) << where();
        ASSERT_TRUE(worldsAgree(game)) << where();
        if (landed && !game.rules.isStanding()) {
            ++stats.landingsOn[static_cast<std::size_t>(platformUnder(player))];
        }
        game.rules.frameDone(landed);
        if (stats.frames % framesPerPictureCheck == 0) {
            ASSERT_TRUE(pictures.drawTheSame(game.level, game.real))
                << "the game's own level draws another picture, " << where();
        }
    }

    void toggle(HeldKey which) {
        if (which != OtherKey) {
            held[which] = !held[which];
        }
    }

    void sendHeldKeyCommands(Game& game) {
        if (held[Left]) {
            game.moveLeft();
        }
        if (held[Right]) {
            game.moveRight();
        }
        if (held[Up]) {
            game.jump();
        }
    }

    std::string where() const {
        return "in frame " + std::to_string(stats.frames) + " (game " +
               std::to_string(stats.games) + ", seed " + std::to_string(seed) + ")";
    }

    std::mt19937 random{seed};
    std::uniform_int_distribution<int> eventsPerFrame{1, 3};
    std::bernoulli_distribution isKeyEvent{0.25};
    std::uniform_int_distribution<int> whichKey{Up, OtherKey};
    std::array<bool, 4> held{};
    Statistics stats;
    PictureComparison pictures;
};

TEST_F(LongPlay, AMillionRandomFramesKeepEveryRuleOfTheLevel) {
    ASSERT_TRUE(pictures.isReady());
    while (stats.frames < framesToPlay) {
        std::vector<int> deletions;
        {
            Game game(deletions);
            ++stats.games;
            ASSERT_TRUE(pictures.drawTheSame(game.level, game.real))
                << "the game's own level is built otherwise, " << where();
            ASSERT_NO_FATAL_FAILURE(playGame(game));
            stats.takeOffs += game.rules.takeOffs;
            stats.completedArcs += game.rules.completedArcs;
        }
        ASSERT_EQ(deletions, std::vector<int>(levelPlatforms.size() + 1, 1))
            << "the world must delete each of its actors exactly once, " << where();
    }
    std::cerr << stats.frames << " frames in " << stats.games << " games, " << stats.keyEvents
              << " key events, " << stats.takeOffs << " take-offs, " << stats.completedArcs
              << " full arcs, landings on platforms 1-4: " << stats.landingsOn[0] << ' '
              << stats.landingsOn[1] << ' ' << stats.landingsOn[2] << ' ' << stats.landingsOn[3]
              << '\n';
    // A run that never jumps, never loses or skips a platform has proved little.
    EXPECT_GE(stats.games, 100);
    EXPECT_GE(stats.completedArcs, 1000);
    for (const int landings : stats.landingsOn) {
        EXPECT_GE(landings, 100);
    }
}

}  // namespace
