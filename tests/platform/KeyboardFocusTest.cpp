#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <allegro5/allegro.h>

#include <gtest/gtest.h>

#include "Fakes.hpp"
#include "KeyboardFocus.hpp"

namespace {

using fake::Focus;
using fake::FocusMode;
using Calls = std::vector<std::string>;

const std::string askKeyboard = "XQueryKeymap(watching)";

std::string releaseOf(int keyCode) {
    return "XSendEvent(watching, window " + std::to_string(fake::gameWindow) + ", release of " +
           std::to_string(keyCode) + ")";
}

class KeyboardFocus : public testing::Test {
protected:
    void SetUp() override {
        fake::reset();
    }

    void TearDown() override {
        stopWatchingKeyboardFocus();
    }
};

TEST_F(KeyboardFocus, IsWatchedOnAConnectionOfItsOwnUntilTheWatchStops) {
    watchKeyboardFocus(nullptr);
    stopWatchingKeyboardFocus();

    EXPECT_EQ(fake::calls(), (Calls{"XOpenDisplay",
                                    "XSelectInput(watching, window " +
                                        std::to_string(fake::gameWindow) + ", FocusChangeMask)",
                                    "XCloseDisplay(watching)"}));
}

// Allegro believes Right held, the keyboard has none down.
TEST_F(KeyboardFocus, WithoutASecondConnectionTheGamePlaysOnUnwatched) {
    fake::refuseConnections();
    watchKeyboardFocus(nullptr);
    fake::holdForAllegro({ALLEGRO_KEY_RIGHT});
    fake::queueFocusEvents({{Focus::In, FocusMode::Normal}});

    replayMissedKeyReleases();
    stopWatchingKeyboardFocus();

    EXPECT_EQ(fake::calls(), Calls{"XOpenDisplay"});
}

struct FocusCase {
    const char* name;
    std::vector<fake::FocusEvent> events;
    std::set<int> heldForAllegro;
    std::set<int> heldOnKeyboard;
    Calls expected;
};

void PrintTo(const FocusCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyboardFocusChange : public KeyboardFocus, public testing::WithParamInterface<FocusCase> {};

TEST_P(KeyboardFocusChange, ReleasesForAllegroOnlyTheArrowsTheKeyboardHasLetGo) {
    const FocusCase& c = GetParam();
    watchKeyboardFocus(nullptr);
    fake::holdForAllegro(c.heldForAllegro);
    fake::holdOnKeyboard(c.heldOnKeyboard);
    fake::queueFocusEvents(c.events);
    const Calls watching = fake::calls();

    replayMissedKeyReleases();

    const Calls made(fake::calls().begin() + static_cast<long>(watching.size()),
                     fake::calls().end());
    EXPECT_EQ(made, c.expected);
    EXPECT_EQ(fake::focusEventsWaiting(), 0U) << "focus events were left for the next pass";
}

INSTANTIATE_TEST_SUITE_P(
    AnyFocusEvents, KeyboardFocusChange,
    testing::Values(
        // No round trip in a pass that the focus did not change.
        FocusCase{"NoFocusEvent", {}, {ALLEGRO_KEY_RIGHT}, {}, {}},
        FocusCase{"FocusGone", {{Focus::Out, FocusMode::Normal}}, {ALLEGRO_KEY_RIGHT}, {}, {}},
        FocusCase{"GrabBegun", {{Focus::Out, FocusMode::Grab}}, {ALLEGRO_KEY_RIGHT}, {}, {}},
        FocusCase{"FocusBack",
                  {{Focus::Out, FocusMode::Normal}, {Focus::In, FocusMode::Normal}},
                  {ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_LEFT, ALLEGRO_KEY_UP},
                  {fake::leftKeyCode},
                  {askKeyboard, releaseOf(fake::upKeyCode), releaseOf(fake::rightKeyCode)}},
        FocusCase{"GrabEnded",
                  {{Focus::Out, FocusMode::Grab}, {Focus::In, FocusMode::Ungrab}},
                  {ALLEGRO_KEY_DOWN},
                  {},
                  {askKeyboard, releaseOf(fake::downKeyCode)}},
        FocusCase{"GrabbedWhileFocusCameBack",
                  {{Focus::In, FocusMode::WhileGrabbed}},
                  {ALLEGRO_KEY_LEFT},
                  {},
                  {askKeyboard, releaseOf(fake::leftKeyCode)}},
        // The keyboard is asked once, however often the focus came and went.
        FocusCase{"BackTwice",
                  {{Focus::In, FocusMode::Normal},
                   {Focus::Out, FocusMode::Normal},
                   {Focus::In, FocusMode::Normal}},
                  {ALLEGRO_KEY_RIGHT},
                  {},
                  {askKeyboard, releaseOf(fake::rightKeyCode)}},
        // An arrow still held is the player's to release.
        FocusCase{"ArrowStillHeld",
                  {{Focus::In, FocusMode::Normal}},
                  {ALLEGRO_KEY_RIGHT},
                  {fake::rightKeyCode},
                  {askKeyboard}},
        // A key that went down elsewhere is never pressed for the game.
        FocusCase{"ArrowPressedElsewhere",
                  {{Focus::In, FocusMode::Normal}},
                  {},
                  {fake::rightKeyCode},
                  {askKeyboard}},
        FocusCase{"OtherKeyMissed",
                  {{Focus::In, FocusMode::Normal}},
                  {ALLEGRO_KEY_ESCAPE, ALLEGRO_KEY_A},
                  {},
                  {askKeyboard}}),
    [](const testing::TestParamInfo<FocusCase>& info) { return info.param.name; });

}  // namespace
