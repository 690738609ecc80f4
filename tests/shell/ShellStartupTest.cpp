#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <unistd.h>

#include <allegro5/allegro.h>

#include <gtest/gtest.h>

#include "Fakes.hpp"
#include "FileContents.hpp"
#include "Shell.hpp"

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

TEST_F(ShellMain, StartsUpInOrderRunsTheLoopAndTearsDownInOrder) {
    EXPECT_EQ(runGameClosedAtOnce(), 0);

    const fake::Log expected{
        // The renderer reads its setting as the display is made, and the
        // environment may only change while the process has one thread.
        "askSoftwareRendererForNoThreads",
        // The X server can go while the window is being made, and Xlib's own
        // handlers would then hang the game or crash it.
        "watchForLostDisplay",
        "al_install_system(" + std::to_string(ALLEGRO_VERSION_INT) + ", atexit)",
        "al_init_primitives_addon",
        "al_set_new_display_flags(" + std::to_string(ALLEGRO_WINDOWED) + ")",
        "al_create_display(640, 480)",
        "al_install_keyboard",
        // Allegro's idea of the keys is what the watch puts right.
        "watchKeyboardFocus",
        "setWindowIcon",
        "al_create_timer(1/60 s)",
        "al_create_event_queue",
        "al_register_event_source(keyboard)",
        "al_register_event_source(timer)",
        "al_register_event_source(display)",
        "MyWorld()",
        // The timer starts with the loop, and the first pass draws the first frame.
        "al_start_timer",
        "replayMissedKeyReleases",
        "take close",
        "step",
        "draw",
        "al_flip_display",
        "~MyWorld()",
        "al_destroy_timer",
        "stopWatchingKeyboardFocus",
        // The last frame reaches the server while its window is still there.
        "sendPendingFrames",
        "al_destroy_display",
        "al_destroy_event_queue",
    };
    EXPECT_EQ(fake::log(), expected);
}

struct StartupFailure {
    const char* name;
    fake::StartupStep step;
    const char* message;
};

void PrintTo(const StartupFailure& failure, std::ostream* out) {
    *out << failure.name;
}

class ShellStartupFailure : public testing::TestWithParam<StartupFailure> {};

void reportWhatWasSetUp() {
    std::fputs(fake::worldsBuilt() == 0 ? "no world built\n" : "a world was built\n", stderr);
    std::fputs(fake::lostDisplayWatched() ? "display watched\n" : "display not watched\n", stderr);
}

// Runs in the death test's child, whose standard output goes to the file; as
// the child exits it tells on standard error whether it built a world and
// watched for a lost display.
void startFailingAt(fake::StartupStep step, const std::string& stdoutPath) {
    ASSERT_NE(std::freopen(stdoutPath.c_str(), "w", stdout), nullptr);
    std::atexit(reportWhatWasSetUp);
    startAfresh();
    fake::failAt(step);
    init();
}

TEST_P(ShellStartupFailure, WritesOnlyItsMessageAndExitsWithStatusOne) {
    const StartupFailure& failure = GetParam();
    const std::string stdoutPath = testing::TempDir() + "blockhop_shell_" +
                                   std::to_string(getpid()) + "_" + failure.name + ".out";

    // The display is watched from the first step on, since it can go at any of them.
    EXPECT_EXIT(startFailingAt(failure.step, stdoutPath), testing::ExitedWithCode(1),
                "no world built\ndisplay watched\n");
    EXPECT_EQ(contentsOf(stdoutPath), failure.message);
    std::remove(stdoutPath.c_str());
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
    [](const testing::TestParamInfo<StartupFailure>& info) { return info.param.name; });

}  // namespace
