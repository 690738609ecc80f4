#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include <allegro5/allegro.h>

#include <gtest/gtest.h>

#include "KeyboardFocus.hpp"
#include "NamedCase.hpp"
#include "PlatformFakes.hpp"
#include "SameEntries.hpp"
#include "WatchingConnection.hpp"

namespace {

using fake::Focus;
using fake::FocusMode;
using Calls = std::vector<std::string>;

const std::string askKeyboard = "xcb_query_keymap(watching)";

std::string releaseOf(int keyCode) {
    return "XSendEvent(watching, window " + std::to_string(fake::gameWindow) + ", release of " +
           fake::keyCodeName(keyCode) + ")";
}

constexpr double frame = 1.0 / 60;

class KeyboardFocus : public testing::Test {
protected:
    void SetUp() override {
        fake::reset();
    }

    void TearDown() override {
        stopWatchingKeyboardFocus();
    }

    // Starts the watch; the calls made since are those of the passes that follow.
    void watch() {
        watchKeyboardFocus(nullptr);
        watched = fake::calls().size();
    }

    static Calls callsSince(std::size_t first) {
        return {fake::calls().begin() + static_cast<long>(first), fake::calls().end()};
    }

    Calls passesMade() const {
        return callsSince(watched);
    }

    // The passes of FRAMES frames of the game's loop, with the server
    // answering every question as soon as it is asked, or never.
    static void playFrames(int frames, bool serverAnswers = true) {
        for (int i = 0; i < frames; ++i) {
            takeWatchedEvents();
            replayMissedKeyReleases();
            if (serverAnswers) {
                fake::answerKeyboardQuestions();
            }
            fake::passTime(frame);
        }
    }

    // How many frames pass until CALL is made, at most LIMIT.
    static int framesUntil(const std::string& call, int limit) {
        int frames = 0;
        while (fake::calls().back() != call && frames < limit) {
            playFrames(1);
            ++frames;
        }
        return frames;
    }

    std::size_t watched = 0;
};

TEST_F(KeyboardFocus, IsWatchedOnAConnectionOfItsOwnUntilTheWatchStops) {
    watchKeyboardFocus(nullptr);
    stopWatchingKeyboardFocus();

    EXPECT_PRED_FORMAT2(sameCalls, fake::calls(),
                        (Calls{"XOpenDisplay",
                               "XSelectInput(watching, window " + std::to_string(fake::gameWindow) +
                                   ", FocusChangeMask | KeyPressMask)",
                               "XCloseDisplay(watching)"}));
}

// Allegro believes Right held, the keyboard has none down.
TEST_F(KeyboardFocus, WithoutASecondConnectionTheGamePlaysOnUnwatched) {
    fake::refuseConnections();
    watchKeyboardFocus(nullptr);
    fake::holdForAllegro({ALLEGRO_KEY_RIGHT});
    fake::queueFocusEvents({{Focus::In, FocusMode::Normal}});

    playFrames(2);
    stopWatchingKeyboardFocus();

    EXPECT_PRED_FORMAT2(sameCalls, fake::calls(), Calls{"XOpenDisplay"});
}

struct KeysCase : NamedCase {
    std::set<int> heldForAllegro;
    std::set<int> heldOnKeyboard;
    Calls expected;
};

class KeyboardFocusKeys : public KeyboardFocus, public testing::WithParamInterface<KeysCase> {};

// A pass asks, the server answers, and the next pass takes the answer.
TEST_P(KeyboardFocusKeys, ReleasesForAllegroOnlyTheArrowsTheKeyboardHasLetGo) {
    const KeysCase& c = GetParam();
    watch();
    fake::holdForAllegro(c.heldForAllegro);
    fake::holdOnKeyboard(c.heldOnKeyboard);

    playFrames(2);

    EXPECT_PRED_FORMAT2(sameCalls, passesMade(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardFocusKeys,
    testing::Values(
        KeysCase{"ArrowsLetGo",
                 {ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_LEFT, ALLEGRO_KEY_UP},
                 {fake::leftKeyCode},
                 {askKeyboard, releaseOf(fake::upKeyCode), releaseOf(fake::rightKeyCode)}},
        // An arrow still held is the player's to release.
        KeysCase{"ArrowStillHeld", {ALLEGRO_KEY_RIGHT}, {fake::rightKeyCode}, {askKeyboard}},
        // Nothing to mend, nothing asked: a key that went down elsewhere is
        // never pressed for the game, and only the arrows walk.
        KeysCase{"ArrowPressedElsewhere", {}, {fake::rightKeyCode}, {}},
        KeysCase{"OtherKeyMissed", {ALLEGRO_KEY_ESCAPE, ALLEGRO_KEY_A}, {}, {}}),
    CaseName{});

struct LetGoCase : NamedCase {
    // What the window hears while the keyboard changes hands, if anything.
    std::vector<fake::FocusEvent> events;
};

class KeyboardLetGo : public KeyboardFocus, public testing::WithParamInterface<LetGoCase> {};

// Left is walking; the keyboard changes hands and Left goes up, and no
// release reaches the window.
TEST_P(KeyboardLetGo, IsReleasedOnceForAllegroWithinATenthOfASecond) {
    watch();
    fake::holdForAllegro({ALLEGRO_KEY_LEFT});
    fake::holdOnKeyboard({fake::leftKeyCode});
    playFrames(30);
    fake::queueFocusEvents(GetParam().events);
    fake::holdOnKeyboard({});

    const std::size_t before = fake::calls().size();
    // A tenth of a second is six frames, and the answer comes on the frame after.
    EXPECT_LE(framesUntil(releaseOf(fake::leftKeyCode), 60), 8)
        << "frames until Allegro was handed the release of Left";
    playFrames(120);

    EXPECT_PRED_FORMAT2(sameCalls, callsSince(before),
                        (Calls{askKeyboard, releaseOf(fake::leftKeyCode)}));
    EXPECT_FALSE(fake::heldForAllegro(ALLEGRO_KEY_LEFT));
    EXPECT_EQ(fake::eventsWaiting(), 0U) << "events were left for a later pass";
}

INSTANTIATE_TEST_SUITE_P(
    Holders, KeyboardLetGo,
    testing::Values(
        // Xwayland clears its keys when the compositor's own UI takes the keyboard.
        LetGoCase{"WithoutAWord", {}},
        // GNOME Shell on X11 moves the focus during its Alt+Tab grab; the
        // window never hears that it lost it.
        LetGoCase{"FocusMovedDuringAGrab",
                  {{Focus::Out, FocusMode::Grab},
                   {Focus::Out, FocusMode::WhileGrabbed},
                   {Focus::In, FocusMode::WhileGrabbed}}},
        LetGoCase{"FocusGone", {{Focus::Out, FocusMode::Normal}}},
        LetGoCase{"GrabBegun", {{Focus::Out, FocusMode::Grab}}}),
    CaseName{});

struct FocusBackCase : NamedCase {
    std::vector<fake::FocusEvent> events;
    Calls expected;
};

class KeyboardFocusBack : public KeyboardFocus,
                          public testing::WithParamInterface<FocusBackCase> {};

// Right was held when the focus went and is up when it comes back, a frame
// after the last question: a fresh one goes out at once, and Allegro is
// ready for the next press of Right before it comes.
TEST_P(KeyboardFocusBack, AsksAtOnceWhenTheFocusComesBack) {
    watch();
    fake::holdForAllegro({ALLEGRO_KEY_RIGHT});
    fake::holdOnKeyboard({fake::rightKeyCode});
    playFrames(1);
    fake::holdOnKeyboard({});
    fake::queueFocusEvents(GetParam().events);
    const std::size_t before = fake::calls().size();

    playFrames(2);

    EXPECT_PRED_FORMAT2(sameCalls, callsSince(before), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    FocusEvents, KeyboardFocusBack,
    testing::Values(FocusBackCase{"FocusBack",
                                  {{Focus::Out, FocusMode::Normal}, {Focus::In, FocusMode::Normal}},
                                  {askKeyboard, releaseOf(fake::rightKeyCode)}},
                    FocusBackCase{"GrabEnded",
                                  {{Focus::Out, FocusMode::Grab}, {Focus::In, FocusMode::Ungrab}},
                                  {askKeyboard, releaseOf(fake::rightKeyCode)}},
                    // The keyboard is asked once, however often the focus came and went.
                    FocusBackCase{"BackTwice",
                                  {{Focus::In, FocusMode::Normal},
                                   {Focus::Out, FocusMode::Normal},
                                   {Focus::In, FocusMode::Normal}},
                                  {askKeyboard, releaseOf(fake::rightKeyCode)}},
                    // Otherwise the next question waits its turn.
                    FocusBackCase{"FocusGone", {{Focus::Out, FocusMode::Normal}}, {}}),
    CaseName{});

TEST_F(KeyboardFocus, AsksAtMostTenTimesASecondWhileAnArrowIsHeld) {
    watch();
    fake::holdForAllegro({ALLEGRO_KEY_UP});
    fake::holdOnKeyboard({fake::upKeyCode});

    playFrames(60);

    const Calls made = passesMade();
    EXPECT_PRED_FORMAT2(sameCalls, made, Calls(made.size(), askKeyboard));
    EXPECT_LE(made.size(), 10U);
    EXPECT_GE(made.size(), 8U);
}

struct LackingCase : NamedCase {
    std::set<int> heldForAllegro;
    Calls expected;
};

class KeyboardWithoutDown : public KeyboardFocus,
                            public testing::WithParamInterface<LackingCase> {};

// The keyboard has no Down key; Right, where Allegro holds it, is held on
// the keyboard too. An arrow that the keyboard lacks has no key code to ask
// about or to release, so it counts as never held, whatever Allegro believes
// of it: nothing is asked for it, and nothing is released.
TEST_P(KeyboardWithoutDown, NeverCountsTheMissingArrowAsHeld) {
    const LackingCase& c = GetParam();
    fake::lackKey(fake::downKeyCode);
    watch();
    fake::holdForAllegro(c.heldForAllegro);
    fake::holdOnKeyboard({fake::rightKeyCode});

    playFrames(2);

    EXPECT_PRED_FORMAT2(sameCalls, passesMade(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardWithoutDown,
                         testing::Values(LackingCase{"OnlyTheMissingArrow", {ALLEGRO_KEY_DOWN}, {}},
                                         LackingCase{"BesideAHeldArrow",
                                                     {ALLEGRO_KEY_DOWN, ALLEGRO_KEY_RIGHT},
                                                     {askKeyboard}}),
                         CaseName{});

TEST_F(KeyboardFocus, AsksNothingWhileNoArrowIsHeld) {
    watch();
    fake::holdForAllegro({ALLEGRO_KEY_ESCAPE});
    fake::queueFocusEvents({{Focus::Out, FocusMode::Normal}, {Focus::In, FocusMode::Normal}});
    playFrames(30);
    fake::queueFocusEvents({{Focus::Out, FocusMode::Grab}, {Focus::In, FocusMode::Ungrab}});
    playFrames(30);

    EXPECT_PRED_FORMAT2(sameCalls, passesMade(), Calls{});
}

// Right is asked about, then goes up; the focus goes and comes back while no
// arrow is held, and Right goes down again within a tenth of a second of the
// question. The focus came back to a game that had nothing to mend: the next
// question waits its turn.
TEST_F(KeyboardFocus, TheFocusComingBackWhileNoArrowIsHeldBringsNoQuestionEarly) {
    watch();
    fake::holdForAllegro({ALLEGRO_KEY_RIGHT});
    fake::holdOnKeyboard({fake::rightKeyCode});
    playFrames(1);
    fake::holdForAllegro({});
    fake::holdOnKeyboard({});
    fake::queueFocusEvents({{Focus::Out, FocusMode::Normal}, {Focus::In, FocusMode::Normal}});
    playFrames(1);
    fake::holdForAllegro({ALLEGRO_KEY_RIGHT});
    fake::holdOnKeyboard({fake::rightKeyCode});

    // The frames up to five sixtieths of a second after the question.
    playFrames(4);
    EXPECT_PRED_FORMAT2(sameCalls, passesMade(), Calls{askKeyboard});
    playFrames(3);
    EXPECT_PRED_FORMAT2(sameCalls, passesMade(), (Calls{askKeyboard, askKeyboard}));
}

// Over ssh -X an answer takes the link's round trip; the frames go on.
TEST_F(KeyboardFocus, AnAnswerNotInYetChangesNothingAndAsksNoMore) {
    watch();
    fake::holdForAllegro({ALLEGRO_KEY_RIGHT});

    playFrames(60, false);

    EXPECT_PRED_FORMAT2(sameCalls, passesMade(), Calls{askKeyboard});
    EXPECT_TRUE(fake::heldForAllegro(ALLEGRO_KEY_RIGHT));

    fake::answerKeyboardQuestions();
    playFrames(1, false);
    EXPECT_PRED_FORMAT2(sameCalls, passesMade(),
                        (Calls{askKeyboard, releaseOf(fake::rightKeyCode)}));
}

TEST_F(KeyboardFocus, AFailedQuestionReleasesNothingAndTheNextIsAsked) {
    watch();
    fake::holdForAllegro({ALLEGRO_KEY_RIGHT});
    playFrames(1, false);
    fake::failKeyboardQuestions();

    playFrames(7, false);

    EXPECT_PRED_FORMAT2(sameCalls, passesMade(), (Calls{askKeyboard, askKeyboard}));
    EXPECT_TRUE(fake::heldForAllegro(ALLEGRO_KEY_RIGHT));
}

struct RaceCase : NamedCase {
    std::set<int> heldForAllegroWhenAsked;
    // The presses that have reached the watching connection when the answer is taken.
    std::vector<int> pressesSince;
};

class KeyboardRace : public KeyboardFocus, public testing::WithParamInterface<RaceCase> {};

// Left and Right are up when the server answers; then Right goes down, and
// Allegro holds both when the answer is taken. The answer is older than
// Right's press and tells nothing about it; Left is still released.
TEST_P(KeyboardRace, AnAnswerFromBeforeAPressReleasesNoKeyThatIsHeld) {
    const RaceCase& c = GetParam();
    watch();
    fake::holdForAllegro(c.heldForAllegroWhenAsked);
    playFrames(1, false);
    fake::answerKeyboardQuestions();
    fake::holdOnKeyboard({fake::rightKeyCode});
    fake::holdForAllegro({ALLEGRO_KEY_LEFT, ALLEGRO_KEY_RIGHT});
    fake::queueKeyPresses(c.pressesSince);

    playFrames(1, false);

    EXPECT_PRED_FORMAT2(sameCalls, passesMade(),
                        (Calls{askKeyboard, releaseOf(fake::leftKeyCode)}));
    EXPECT_TRUE(fake::heldForAllegro(ALLEGRO_KEY_RIGHT));
}

INSTANTIATE_TEST_SUITE_P(Presses, KeyboardRace,
                         testing::Values(
                             // Only Left was walking when the question went out; Right's press is
                             // still on its way to the watching connection.
                             RaceCase{"FirstPressedAfterTheQuestion", {ALLEGRO_KEY_LEFT}, {}},
                             // Right was walking too, went up and down again: Allegro heard the
                             // release, or took the two for a repeat.
                             RaceCase{"PressedAgainAfterTheQuestion",
                                      {ALLEGRO_KEY_LEFT, ALLEGRO_KEY_RIGHT},
                                      {fake::upKeyCode, fake::rightKeyCode}}),
                         CaseName{});

}  // namespace
