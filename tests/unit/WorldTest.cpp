/*
 * Runs the worlds on actors that write each call into a Ledger, then compares the recorded lines,
 * in order, with the expected ones. The worlds own the actors they are given, so tests create them
 * with new and never delete them; a deletion shows up as a ledger line and a count. Later tests
 * swap the probes for real players and the real level, where positions, console text and the
 * ending are checked instead.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LevelLayout.hpp"
#include "MyWorld.hpp"
#include "PlatformerWorld.hpp"
#include "Player.hpp"
#include "ProbeActor.hpp"
#include "TestSupport.hpp"
#include "TestWorlds.hpp"
#include "World.hpp"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

class WorldTest : public testing::Test {
protected:
    ProbeActor* probe(const std::string& name) {
        return new ProbeActor(name, ledger, 0, 0, 10, 10);
    }

    // Only what happens from now on.
    std::vector<std::string> callsFrom(void (World::*frame)()) {
        // Drops whatever earlier calls left behind, so expectations name only this frame.
        ledger.calls.clear();
        (world.*frame)();
        // Returns a copy, so clearing the ledger in a later call leaves this result intact.
        return ledger.calls;
    }

    MemoryCanvas canvas;
    // Must stay declared before world: members are destroyed in reverse order, and the dying world
    // deletes probes that still write here.
    Ledger ledger;
    StubWorld world;
};

// The probes all have the same box: actors meet by identity, not by geometry.
TEST_F(WorldTest, StepsEveryActorThenMeetsEveryOrderedPairOfDistinctActors) {
    world.addActor(probe("a"));
    world.addActor(probe("b"));
    world.addActor(probe("c"));
    // Stepping finishes for the whole list before the first meeting. Three actors give 3 steps and
    // 3 * 2 = 6 meetings, each pair once from either side.
    EXPECT_THAT(callsFrom(&World::step),
                ElementsAre("step a", "step b", "step c", "interact a b", "interact a c",
                            "interact b a", "interact b c", "interact c a", "interact c b"));
    EXPECT_THAT(callsFrom(&World::draw), ElementsAre("draw a", "draw b", "draw c"));
}

TEST_F(WorldTest, ALoneActorStepsAndMeetsNobody) {
    world.addActor(probe("a"));
    EXPECT_THAT(callsFrom(&World::step), ElementsAre("step a"));
}

TEST_F(WorldTest, AnActorAddedTwiceActsTwiceNeverMeetsItselfAndIsDeletedOnce) {
    ProbeActor* a = probe("a");
    world.addActor(a);
    world.addActor(probe("b"));
    world.addActor(a);
    // The list is a, b, a. Pairing goes by list entry, so b meets a twice and each entry of a
    // meets b once, while the two entries of a skip each other because they are the same object.
    EXPECT_THAT(callsFrom(&World::step),
                ElementsAre("step a", "step b", "step a", "interact a b", "interact b a",
                            "interact b a", "interact a b"));
    EXPECT_THAT(callsFrom(&World::draw), ElementsAre("draw a", "draw b", "draw a"));

    // One call removes both entries of a.
    world.deleteActor(a);
    EXPECT_THAT(callsFrom(&World::step), ElementsAre("delete a", "step b"));
    EXPECT_EQ(ledger.deletions["a"], 1);
}

TEST_F(WorldTest, ADeletedActorIsInertAtOnceAndDeletedWhenTheNextStepBegins) {
    ProbeActor* a = probe("a");
    world.addActor(a);
    world.addActor(probe("b"));
    world.addActor(probe("c"));
    world.addActor(probe("d"));

    world.deleteActor(a);
    // Uses count because indexing a map with a missing name would insert an entry.
    EXPECT_EQ(ledger.deletions.count("a"), 0U) << "still alive until the next step";
    EXPECT_THAT(callsFrom(&World::draw), ElementsAre("draw b", "draw c", "draw d"))
        << "the others keep their order";
    EXPECT_THAT(
        callsFrom(&World::step),
        ElementsAre("delete a", "step b", "step c", "step d", "interact b c", "interact b d",
                    "interact c b", "interact c d", "interact d b", "interact d c"));
}

TEST_F(WorldTest, AnActorItNeverHeldIsDeletedAllTheSame) {
    // The world takes over an actor even when it is first handed over for deletion; the null below
    // adds nothing to the ledger.
    world.deleteActor(probe("stray"));
    world.deleteActor(nullptr);
    EXPECT_THAT(callsFrom(&World::step), ElementsAre("delete stray"));
}

TEST(WorldLifetimeTest, DestructionDeletesLiveAndWaitingActorsExactlyOnceLastAddedFirst) {
    // Lives outside the inner block so it can be read after the world is gone.
    Ledger ledger;
    {
        StubWorld world;
        world.addActor(new ProbeActor("a", ledger));
        world.addActor(new ProbeActor("b", ledger));
        auto* waiting = new ProbeActor("waiting", ledger);
        world.addActor(waiting);
        // No step follows, so the world's destructor has to free this one, after the live actors.
        world.deleteActor(waiting);
    }
    EXPECT_THAT(ledger.calls, ElementsAre("delete b", "delete a", "delete waiting"));
    for (const auto& [name, count] : ledger.deletions) {
        EXPECT_EQ(count, 1) << name;
    }
}

class TestPlatformerWorld : public PlatformerWorld {
public:
    using PlatformerWorld::addPlayer;
    using PlatformerWorld::getPlayer;
    bool isWon() override {
        return false;
    }
};

// A player that says when it is deleted.
class CountedPlayer : public Player {
public:
    // Keeps a reference to the caller's counter, which must therefore outlive the player.
    CountedPlayer(int axleft, int aytop, int& adeletions)
        : Player(axleft, aytop), deletions(adeletions) {}
    ~CountedPlayer() override {
        ++deletions;
    }
    CountedPlayer(const CountedPlayer&) = delete;
    CountedPlayer& operator=(const CountedPlayer&) = delete;

private:
    int& deletions;
};

TEST(PlatformerWorldTest, ThePlayerIsOneOfTheActorsAndDeletedOnceWithThem) {
    int deletions = 0;
    Ledger ledger;
    {
        TestPlatformerWorld world;
        world.addActor(new ProbeActor("block", ledger, 0, 300, 640, 30));
        world.addPlayer(new CountedPlayer(100, 100, deletions));
        ledger.calls.clear();
        world.step();
        // The player falls from 100 to 103 before the block meets it. Its bottom, 135, is still
        // well above the block's top at 300, so meeting needs no contact.
        EXPECT_THAT(ledger.calls,
                    ElementsAre("step block", "interact block box(100, 103, 132, 135)"));
    }
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(ledger.deletions["block"], 1);
}

TEST(PlatformerWorldTest, CommandsMoveThePlayerAtOnce) {
    TestPlatformerWorld world;
    world.addPlayer(new Player(100, 100));
    world.playerMoveLeft();
    world.playerMoveLeft();
    world.playerMoveRight();
    // 100 - 1 - 1 + 1 = 99, with no step in between; the top edge stays at 100 for the same
    // reason.
    EXPECT_EQ(world.getPlayer()->getXLeft(), 99);
    EXPECT_EQ(world.getPlayer()->getYTop(), 100);
}

TEST(PlatformerWorldTest, IsLostOnceThePlayersTopEdgeIsBelow485) {
    TestPlatformerWorld world;
    auto* player = new Player(100, 100);
    world.addPlayer(player);
    const struct {
        int ytop;
        // 485 itself is not yet lost, 486 is. Going back to -100 after 486 shows that the answer
        // follows the current position and is not remembered.
        bool lost;
    } cases[] = {{485, false}, {486, true}, {-100, false}, {Player::lowestYTop, true}};
    for (const auto& c : cases) {
        player->setYTop(c.ytop);
        EXPECT_EQ(world.isGameover(), c.lost)
            << "the player's top edge at " << c.ytop << ": the game is lost only below 485";
    }
}

TEST(PlatformerWorldTest, WithoutAPlayerCommandsDoNothingAndTheGameIsNotLost) {
    TestPlatformerWorld world;
    world.playerMoveLeft();
    world.playerMoveRight();
    world.playerJump();
    EXPECT_FALSE(world.isGameover());
    EXPECT_EQ(world.getPlayer(), nullptr);
}

TEST(MyWorldTest, AnnouncesItselfThenEachOfItsFiveActors) {
    // Has to exist before the world, whose constructor does the printing.
    CoutCapture out;
    MyWorld world;
    // The adjacent literals join into one string: the output has no separators or line breaks.
    EXPECT_EQ(out.text(),
              "construction of myworld"
              "construction of an actor"
              "construction of an actor"
              "construction of an actor"
              "construction of an actor"
              "construction of an actor");
}

// Turns a box given by size into the edges the ledger records: left 100 and width 32 give a right
// edge of 132.
std::string probeMeets(const Box& box) {
    return "interact probe " +
           ProbeActor::boxName(box.xleft, box.ytop, box.xleft + box.width, box.ytop + box.height);
}

// A probe added after the level meets every actor of the level in list order.
TEST(MyWorldTest, HoldsTheFourPlatformsInOrderThenThePlayer) {
    Ledger ledger;
    MyWorld world;
    world.addActor(new ProbeActor("probe", ledger, 600, 0, 1, 1));
    world.step();
    std::vector<std::string> expected{"step probe"};
    for (const Box& platform : levelPlatforms) {
        expected.push_back(probeMeets(platform));
    }
    // A copy, so the shared starting box stays unchanged.
    Box fallenPlayer = levelPlayerStart;
    fallenPlayer.ytop += 3;  // its fall in the step just run
    expected.push_back(probeMeets(fallenPlayer));
    EXPECT_THAT(ledger.calls, ElementsAreArray(expected));
}

// The level has no state that wins it: its only ending of its own is the
// loss. A play that falls, stands, jumps, walks off every platform and falls
// out of the window asks after every frame.
TEST(MyWorldTest, IsWonInNoStateOfAPlay) {
    Level world;
    Player& player = world.player();
    // ASSERT_FALSE returns only from this lambda, so a failure ends the current stretch while the
    // test itself carries on.
    const auto frames = [&world](int count) {
        for (int i = 0; i < count; ++i) {
            world.step();
            ASSERT_FALSE(world.isWon()) << "after " << i + 1 << " frames of this stretch";
        }
    };
    frames(30);
    EXPECT_EQ(rgbOf(player.color), yellow) << "standing";
    const int standingTop = player.getYTop();
    world.playerJump();
    frames(1);
    // Smaller y is higher up.
    EXPECT_LT(player.getYTop(), standingTop) << "jumping";
    frames(70);
    // The limit of 1000 keeps a play that never gets lost from looping forever; the check after
    // the loop then fails.
    for (int event = 0; event < 1000 && !world.isGameover(); ++event) {
        world.playerMoveRight();
        frames(1);
    }
    EXPECT_TRUE(world.isGameover());
    EXPECT_FALSE(world.isWon());
}

}  // namespace
