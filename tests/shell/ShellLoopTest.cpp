#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include <allegro5/allegro.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "NamedCase.hpp"
#include "SameEntries.hpp"
#include "Shell.hpp"
#include "ShellFakes.hpp"

namespace {

using fake::Calls;
using fake::closeRequest;
using fake::displaySwitchIn;
using fake::displaySwitchOut;
using fake::keyChar;
using fake::keyDown;
using fake::keyUp;
using fake::Script;
using fake::tick;

const Calls frame{"step", "draw", "al_flip_display"};
// Every pass begins with the platform's look at what the server sent.
const Calls platformPass{"takeWatchedEvents", "reportRefusedRequests", "replayMissedKeyReleases"};

// The calls of a whole run: the timer's start, then each pass's entries in turn.
Calls passes(std::initializer_list<Calls> parts) {
    // The log is cleared after init(), so the timer's start, which game_loop() makes itself, is
    // the first call expected.
    Calls joined{"al_start_timer"};
    for (const Calls& part : parts) {
        // The parts are joined into one flat list. Where one part ends and the next begins is for
        // the reader only and is not compared.
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

class ShellLoop : public testing::Test {
protected:
    void SetUp() override {
        // The held-key table is a global that outlives a test, and a failing step left set would
        // make init() exit, so both are reset first.
        startAfresh();
        init();
    }

    void TearDown() override {
        // Runs after a failed expectation too, so the init() of each test is still matched by a
        // shutdown().
        shutdown();
    }

    // The calls of one run of the loop over the script.
    static Calls runWithEveryCall(Script script) {
        fake::setScript(std::move(script));
        // Must follow init(), whose set-up calls would otherwise stand at the head of the log.
        fake::clearCalls();
        game_loop();
        return fake::calls();
    }

    // The same without the calls that begin every pass, which have a test of
    // their own.
    static Calls run(Script script) {
        Calls log = runWithEveryCall(std::move(script));
        log.erase(std::remove_if(log.begin(), log.end(),
                                 [](const std::string& call) {
                                     return std::find(platformPass.begin(), platformPass.end(),
                                                      call) != platformPass.end();
                                 }),
                  log.end());
        return log;
    }
};

TEST_F(ShellLoop, HandsAllegroTheKeyReleasesItMissedBeforeEveryWait) {
    const Calls log = runWithEveryCall(
        {{tick()}, {keyDown(ALLEGRO_KEY_RIGHT), keyUp(ALLEGRO_KEY_RIGHT)}, {closeRequest()}});

    EXPECT_PRED_FORMAT2(sameCalls, log,
                        passes({platformPass,
                                {"take tick"},
                                frame,
                                platformPass,
                                {"take down Right", "isGameover", "playerMoveRight"},
                                platformPass,
                                {"take up Right", "isGameover"},
                                platformPass,
                                {"take close"}}));
}

// The braces of a case fill the fields in order, the string going to the NamedCase base, so
// reordering the fields breaks the tables below.
struct LoopCase : NamedCase {
    Script script;
    Calls expected;
};

class ShellFirstFrame : public ShellLoop, public testing::WithParamInterface<LoopCase> {};

TEST_P(ShellFirstFrame, RunsAtTheEndOfTheFirstPassThatFindsTheQueueEmpty) {
    EXPECT_PRED_FORMAT2(sameCalls, run(GetParam().script), GetParam().expected);
}

// The first frame is due without a tick. In TwoQueuedEvents the release of A is still queued when
// its press has been handled, so the frame waits until both are taken. In KeyOfNoUse the later
// release brings no frame: the first has been drawn and no tick has made another due.
INSTANTIATE_TEST_SUITE_P(
    WhateverTheEvent, ShellFirstFrame,
    testing::Values(LoopCase{"Tick",
                             {{tick()}, {closeRequest()}},
                             passes({{"take tick"}, frame, {"take close"}})},
                    LoopCase{"KeyOfNoUse",
                             {{keyDown(ALLEGRO_KEY_A)}, {keyUp(ALLEGRO_KEY_A)}, {closeRequest()}},
                             passes({{"take down A", "isGameover"},
                                     frame,
                                     {"take up A", "isGameover", "take close"}})},
                    LoopCase{"CharacterRepeat",
                             {{keyChar(ALLEGRO_KEY_A, true)}, {closeRequest()}},
                             passes({{"take char A repeat", "isGameover"}, frame, {"take close"}})},
                    LoopCase{"OtherDisplayEvent",
                             {{displaySwitchIn()}, {closeRequest()}},
                             passes({{"take switch-in", "isGameover"}, frame, {"take close"}})},
                    LoopCase{"TwoQueuedEvents",
                             {{keyDown(ALLEGRO_KEY_A), keyUp(ALLEGRO_KEY_A)}, {closeRequest()}},
                             passes({{"take down A", "isGameover", "take up A", "isGameover"},
                                     frame,
                                     {"take close"}})}),
    CaseName{});

TEST_F(ShellLoop, QueuedTicksEachRunUserInputAndMergeIntoOneFrame) {
    const Calls log = run({{keyDown(ALLEGRO_KEY_LEFT)},
                           {tick(), tick()},
                           {keyUp(ALLEGRO_KEY_LEFT)},
                           {closeRequest()}});

    EXPECT_PRED_FORMAT2(sameCalls, log,
                        passes({{"take down Left", "isGameover", "playerMoveLeft"},
                                frame,
                                {"take tick", "playerMoveLeft", "take tick", "playerMoveLeft"},
                                frame,
                                {"take up Left", "isGameover", "take close"}}));
}

// Pressed in the opposite order, to show that the commands keep theirs.
TEST_F(ShellLoop, HeldArrowsCommandLeftThenRightThenJumpOnEveryEventUntilReleased) {
    const Calls log = run({{keyDown(ALLEGRO_KEY_UP)},
                           {keyDown(ALLEGRO_KEY_RIGHT)},
                           {keyDown(ALLEGRO_KEY_LEFT)},
                           {tick()},
                           {keyChar(ALLEGRO_KEY_LEFT, true)},
                           {keyUp(ALLEGRO_KEY_UP)},
                           {keyUp(ALLEGRO_KEY_RIGHT)},
                           {keyUp(ALLEGRO_KEY_LEFT)},
                           {closeRequest()}});

    const Calls all{"playerMoveLeft", "playerMoveRight", "playerJump"};
    EXPECT_PRED_FORMAT2(sameCalls, log,
                        passes({{"take down Up", "isGameover", "playerJump"},
                                frame,
                                {"take down Right", "isGameover", "playerMoveRight", "playerJump"},
                                {"take down Left", "isGameover"},
                                all,
                                {"take tick"},
                                all,
                                frame,
                                {"take char Left repeat", "isGameover"},
                                all,
                                {"take up Up", "isGameover", "playerMoveLeft", "playerMoveRight"},
                                {"take up Right", "isGameover", "playerMoveLeft"},
                                {"take up Left", "isGameover", "take close"}}));
}

class ShellIgnoredEvent : public ShellLoop,
                          public testing::WithParamInterface<fake::ScriptedEvent> {};

TEST_P(ShellIgnoredEvent, ChangesNoFlagButIsAskedAboutAndMovesAHeldArrow) {
    const fake::ScriptedEvent& ignored = GetParam();

    const Calls log =
        run({{keyDown(ALLEGRO_KEY_LEFT)}, {ignored}, {keyUp(ALLEGRO_KEY_LEFT)}, {closeRequest()}});

    EXPECT_PRED_FORMAT2(sameCalls, log,
                        passes({{"take down Left", "isGameover", "playerMoveLeft"},
                                frame,
                                {"take " + ignored.label, "isGameover", "playerMoveLeft"},
                                {"take up Left", "isGameover", "take close"}}));
}

// Escape appears only as a release, since its press ends the loop.
INSTANTIATE_TEST_SUITE_P(AnyKindOfEvent, ShellIgnoredEvent,
                         testing::Values(keyDown(ALLEGRO_KEY_DOWN), keyUp(ALLEGRO_KEY_DOWN),
                                         keyDown(ALLEGRO_KEY_A), keyUp(ALLEGRO_KEY_A),
                                         keyChar(ALLEGRO_KEY_A, false), keyUp(ALLEGRO_KEY_ESCAPE),
                                         displaySwitchIn()),
                         CaseName{});

// X sends no key-up for a key released while another window has the focus,
// and no key-down for one still held when the focus comes back: the focus
// going lets go of every arrow, and only a new press holds one again.
TEST_F(ShellLoop, SwitchOutReleasesEveryHeldArrowUntilItIsPressedAgain) {
    const Calls log =
        run({{keyDown(ALLEGRO_KEY_LEFT), keyDown(ALLEGRO_KEY_RIGHT), keyDown(ALLEGRO_KEY_UP)},
             {displaySwitchOut()},
             {tick(), tick()},
             {displaySwitchIn()},
             {tick()},
             {keyDown(ALLEGRO_KEY_RIGHT)},
             {tick()},
             {keyUp(ALLEGRO_KEY_RIGHT)},
             {closeRequest()}});

    EXPECT_PRED_FORMAT2(
        sameCalls, log,
        passes({{"take down Left", "isGameover", "playerMoveLeft"},
                {"take down Right", "isGameover", "playerMoveLeft", "playerMoveRight"},
                {"take down Up", "isGameover", "playerMoveLeft", "playerMoveRight", "playerJump"},
                frame,
                {"take switch-out", "isGameover"},
                {"take tick", "take tick"},
                frame,
                {"take switch-in", "isGameover"},
                {"take tick"},
                frame,
                {"take down Right", "isGameover", "playerMoveRight"},
                {"take tick", "playerMoveRight"},
                frame,
                {"take up Right", "isGameover", "take close"}}));
}

TEST_F(ShellLoop, EscapeEndsTheLoopAfterTheRestOfItsPass) {
    const Calls log = run({{keyDown(ALLEGRO_KEY_LEFT)}, {tick(), keyDown(ALLEGRO_KEY_ESCAPE)}});

    EXPECT_PRED_FORMAT2(sameCalls, log,
                        passes({{"take down Left", "isGameover", "playerMoveLeft"},
                                frame,
                                {"take tick", "playerMoveLeft"},
                                {"take down Escape", "isGameover", "playerMoveLeft"},
                                frame}));
}

// The left arrow is held while the game is lost; ticks go on drawing frames
// without asking, and the first other event ends the game with the held-key
// table as it was: the left arrow still held, nothing else.
class ShellLostGame : public ShellLoop, public testing::WithParamInterface<fake::ScriptedEvent> {};

TEST_P(ShellLostGame, EndsAtTheNextEventThatIsNeitherTickNorClose) {
    const fake::ScriptedEvent& ending = GetParam();
    fake::loseGameAt(1);

    const Calls log = run({{keyDown(ALLEGRO_KEY_LEFT)}, {tick()}, {tick()}, {ending}});

    EXPECT_PRED_FORMAT2(sameCalls, log,
                        passes({{"take down Left", "isGameover", "playerMoveLeft"},
                                frame,
                                {"take tick", "playerMoveLeft"},
                                frame,
                                {"take tick", "playerMoveLeft"},
                                frame,
                                {"take " + ending.label, "isGameover", "playerMoveLeft"}}));
}

// Outside a lost game three of these would change the flags: Right's press would add a move, while
// Left's release and the switch-out would stop Left's. Here each is still followed by
// playerMoveLeft alone.
INSTANTIATE_TEST_SUITE_P(AnyKindOfEvent, ShellLostGame,
                         testing::Values(keyDown(ALLEGRO_KEY_RIGHT), keyUp(ALLEGRO_KEY_LEFT),
                                         keyChar(ALLEGRO_KEY_LEFT, true), displaySwitchOut()),
                         CaseName{});

// An empty lostFromQuery leaves the game never lost; 0 has it lost from the first query on.
struct CloseCase : NamedCase {
    std::optional<int> lostFromQuery;
    Script script;
    Calls expected;
};

class ShellCloseRequest : public ShellLoop, public testing::WithParamInterface<CloseCase> {};

TEST_P(ShellCloseRequest, EndsTheLoopAfterTheRestOfItsPass) {
    const CloseCase& c = GetParam();
    if (c.lostFromQuery) {
        fake::loseGameAt(*c.lostFromQuery);
    }

    EXPECT_PRED_FORMAT2(sameCalls, run(c.script), c.expected);
}

// While the game is lost neither ticks nor the close request ask about it.
INSTANTIATE_TEST_SUITE_P(
    InAnyState, ShellCloseRequest,
    testing::Values(CloseCase{"AtTheFirstEvent",
                              std::nullopt,
                              {{closeRequest()}},
                              passes({{"take close"}, frame})},
                    CloseCase{"WhileLostWithAFrameDue",
                              0,
                              {{tick()}, {tick(), closeRequest()}},
                              passes({{"take tick"}, frame, {"take tick", "take close"}, frame})},
                    CloseCase{"WhileAnArrowIsHeld",
                              std::nullopt,
                              {{keyDown(ALLEGRO_KEY_RIGHT)}, {closeRequest()}},
                              passes({{"take down Right", "isGameover", "playerMoveRight"},
                                      frame,
                                      {"take close", "playerMoveRight"}})}),
    CaseName{});

TEST_F(ShellLoop, WaitingPastTheScriptFailsTheTestAndStillEndsTheLoop) {
    fake::setScript({});
    fake::clearCalls();

    EXPECT_NONFATAL_FAILURE(game_loop(), "script had run out");
    EXPECT_PRED_FORMAT2(sameCalls, fake::calls(), passes({platformPass, {"take close"}, frame}));
}

}  // namespace
