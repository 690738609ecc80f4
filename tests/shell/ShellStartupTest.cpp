#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <allegro5/allegro.h>

#include <gtest/gtest.h>

#include "CapturedOutput.hpp"
#include "NamedCase.hpp"
#include "Shell.hpp"
#include "ShellFakes.hpp"

namespace {

// Runs main, from start-up to tear-down, on a game whose first event is a
// close request.
int runGameClosedAtOnce() {
    fake::setScript({{fake::closeRequest()}});
    char name[] = "blockhop";
    char* argv[] = {name, nullptr};
    return blockhop_main(1, argv);
}

class ShellMain : public testing::Test {
protected:
    void SetUp() override {
        startAfresh();
    }
};

// What a run of the game sets up and tears down: Allegro started for this
// version, ended by the exit hook; a 640 x 480 window; the keyboard; a 60 Hz
// timer; a queue of the keyboard's, the timer's and the window's events; one
// world; the watches of the platform code. The fakes check that every object
// destroyed is one they made and that was alive.
TEST_F(ShellMain, SetsUpEachPartOnceAndTearsEachDownOnceEndingWithStatusZero) {
    EXPECT_EQ(runGameClosedAtOnce(), 0);

    const fake::Calls eachOnce{
        "al_install_system(" + std::to_string(ALLEGRO_VERSION_INT) + ", atexit)",
        "al_init_primitives_addon",
        "al_set_new_display_flags(" + std::to_string(ALLEGRO_WINDOWED) + ")",
        "al_create_display(640, 480)",
        "al_install_keyboard",
        "al_create_timer(1/60 s)",
        "al_create_event_queue",
        "al_register_event_source(keyboard)",
        "al_register_event_source(timer)",
        "al_register_event_source(display)",
        "MyWorld()",
        "askSoftwareRendererForNoThreads",
        "watchForLostDisplay",
        "keepRefusedRequests",
        "createScaledDisplay",
        "watchForDestroyedWindow",
        "watchKeyboardFocus",
        "setWindowClass",
        "setWindowIcon",
        "al_start_timer",
        "~MyWorld()",
        "al_destroy_timer",
        "stopWatchingKeyboardFocus",
        "stopWatchingForDestroyedWindow",
        "sendPendingFrames",
        "stopScaledFrames",
        "al_destroy_display",
        "al_destroy_event_queue",
    };
    for (const std::string& call : eachOnce) {
        EXPECT_EQ(std::count(fake::calls().begin(), fake::calls().end(), call), 1) << call;
    }
}

// Two calls of a run of the game that must come in this order, and why.
struct Ordering : NamedCase {
    const char* earlier;
    const char* later;
};

// Where the call of that name, with any arguments, first comes in the calls.
std::ptrdiff_t positionOf(const std::string& name) {
    const fake::Calls& calls = fake::calls();
    const auto found = std::find_if(calls.begin(), calls.end(), [&name](const std::string& call) {
        return call == name || call.rfind(name + "(", 0) == 0;
    });
    return found - calls.begin();
}

class ShellOrder : public ShellMain, public testing::WithParamInterface<Ordering> {};

TEST_P(ShellOrder, KeepsTheOrderThatThePartsNeed) {
    const Ordering& o = GetParam();
    ASSERT_EQ(runGameClosedAtOnce(), 0);

    const std::ptrdiff_t earlier = positionOf(o.earlier);
    const std::ptrdiff_t later = positionOf(o.later);
    const auto end = static_cast<std::ptrdiff_t>(fake::calls().size());
    ASSERT_LT(earlier, end) << o.earlier << " was never called";
    ASSERT_LT(later, end) << o.later << " was never called";
    EXPECT_LT(earlier, later) << o.earlier << " must come before " << o.later;
}

INSTANTIATE_TEST_SUITE_P(
    StartAndEnd, ShellOrder,
    testing::Values(
        // The renderer reads its setting as the display is made, and the
        // environment may only change while the process has one thread.
        Ordering{"RendererSettingWhileTheProcessHasOneThread", "askSoftwareRendererForNoThreads",
                 "al_install_system"},
        // The X server can go while the window is being made, and Xlib's own
        // handlers would then hang the game or crash it.
        Ordering{"LostDisplayWatchedBeforeTheWindowIsMade", "watchForLostDisplay",
                 "al_create_display"},
        // Allegro's start makes requests of the X server too, and Xlib's own
        // handler would end the game on a refusal of any of them.
        Ordering{"RefusalsKeptBeforeAllegroStarts", "keepRefusedRequests", "al_install_system"},
        // The watch reads the window's X id.
        Ordering{"DestroyedWindowWatchedOnceTheWindowIsMade", "al_create_display",
                 "watchForDestroyedWindow"},
        Ordering{"WindowedBeforeTheWindowIsMade", "al_set_new_display_flags", "al_create_display"},
        // Allegro 5.2 refuses to draw primitives before its addon has started.
        Ordering{"PrimitivesBeforeTheFirstFrame", "al_init_primitives_addon", "draw"},
        // The watch reads the window's X id and puts Allegro's idea of the keys right.
        Ordering{"FocusWatchedOnceTheWindowIsMade", "al_create_display", "watchKeyboardFocus"},
        Ordering{"FocusWatchedOnceTheKeyboardIsInstalled", "al_install_keyboard",
                 "watchKeyboardFocus"},
        Ordering{"IconOnceTheWindowIsMade", "al_create_display", "setWindowIcon"},
        // No tick comes before there is a world to step, nor is lost to a
        // source not yet registered.
        Ordering{"TimerStartsOnceTheWorldIsBuilt", "MyWorld()", "al_start_timer"},
        Ordering{"TimerStartsOnceTheWindowsEventsAreQueued", "al_register_event_source(display)",
                 "al_start_timer"},
        Ordering{"TimerStartsOnceTheKeysAreQueued", "al_register_event_source(keyboard)",
                 "al_start_timer"},
        Ordering{"TimerStartsOnceItsTicksAreQueued", "al_register_event_source(timer)",
                 "al_start_timer"},
        // The first pass of the loop draws the first frame.
        Ordering{"FirstFrameAfterTheFirstEvent", "take close", "al_flip_display"},
        // The last frame reaches the server while its window is still there.
        Ordering{"LastFrameSentAfterItIsShown", "al_flip_display", "sendPendingFrames"},
        Ordering{"LastFrameSentBeforeTheWindowGoes", "sendPendingFrames", "al_destroy_display"},
        // The watch asks the server about the window, which must still be there.
        Ordering{"FocusUnwatchedBeforeTheWindowGoes", "stopWatchingKeyboardFocus",
                 "al_destroy_display"},
        // The game's own destruction of its window is no loss.
        Ordering{"DestroyedWindowUnwatchedBeforeTheGameDestroysIt",
                 "stopWatchingForDestroyedWindow", "al_destroy_display"}),
    CaseName{});

struct StartupFailure : NamedCase {
    fake::StartupStep step;
    const char* message;
};

class ShellStartupFailure : public testing::TestWithParam<StartupFailure> {};

void reportWhatWasSetUp() {
    std::fputs(fake::worldsBuilt() == 0 ? "no world built\n" : "a world was built\n", stderr);
    std::fputs(fake::lostDisplayWatched() ? "display watched\n" : "display not watched\n", stderr);
}

// Runs in the death test's child, whose standard output is captured; as the
// child exits it tells on standard error whether it built a world and watched
// for a lost display.
void startFailingAt(fake::StartupStep step, const CapturedOutput& out) {
    out.capture();
    std::atexit(reportWhatWasSetUp);
    startAfresh();
    fake::failAt(step);
    init();
}

TEST_P(ShellStartupFailure, WritesOnlyItsMessageAndExitsWithStatusOne) {
    const StartupFailure& failure = GetParam();
    const CapturedOutput out;

    // The display is watched from the first step on, since it can go at any of them.
    EXPECT_EXIT(startFailingAt(failure.step, out), testing::ExitedWithCode(1),
                "no world built\ndisplay watched\n");
    EXPECT_EQ(out.text(), failure.message);
}

INSTANTIATE_TEST_SUITE_P(
    EveryStep, ShellStartupFailure,
    testing::Values(
        StartupFailure{"System", fake::StartupStep::System, "Failed to initialize allegro"},
        StartupFailure{"PrimitivesAddon", fake::StartupStep::Primitives,
                       "Failed to initialize primitives addon"},
        StartupFailure{"Display", fake::StartupStep::Display, "Failed to create display"},
        StartupFailure{"Keyboard", fake::StartupStep::Keyboard, "Failed to install keyboard"},
        StartupFailure{"Timer", fake::StartupStep::Timer, "Failed to create timer"},
        StartupFailure{"EventQueue", fake::StartupStep::Queue, "Failed to create event queue"},
        StartupFailure{"World", fake::StartupStep::World, "Failed to create world"}),
    CaseName{});

}  // namespace
