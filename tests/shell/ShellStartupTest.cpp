#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <unistd.h>

#include <allegro5/allegro.h>

#include <gtest/gtest.h>

#include "Fakes.hpp"
#include "Shell.hpp"

namespace {

TEST(ShellMain, StartsUpInOrderRunsTheLoopAndTearsDownInOrder) {
    fake::reset();
    fake::setScript({{fake::closeRequest()}});
    char name[] = "blockhop";
    char* argv[] = {name, nullptr};

    EXPECT_EQ(blockhop_main(1, argv), 0);

    const fake::Log expected{
        "al_install_system(" + std::to_string(ALLEGRO_VERSION_INT) + ", atexit)",
        "al_init_primitives_addon",
        "al_set_new_display_flags(" + std::to_string(ALLEGRO_WINDOWED) + ")",
        "al_create_display(640, 480)",
        "al_install_keyboard",
        "al_set_display_icons(16, 32, 48, 64)",
        "al_create_timer(1/60 s)",
        "al_create_event_queue",
        "al_register_event_source(keyboard)",
        "al_register_event_source(timer)",
        "al_register_event_source(display)",
        "MyWorld()",
        // The timer starts with the loop, and the first pass draws the first frame.
        "al_start_timer",
        "take close",
        "step",
        "draw",
        "al_flip_display",
        "~MyWorld()",
        "al_destroy_timer",
        "al_destroy_display",
        "al_destroy_event_queue",
    };
    EXPECT_EQ(fake::log(), expected);
}

// The window's icons are no start-up step: memory running out for them (here
// for the third size) leaves the window without any, and the game starts and
// plays on. The sanitized build finds any icon left undestroyed.
TEST(ShellMain, MemoryRunningOutForTheIconsLeavesTheWindowWithoutThem) {
    fake::reset();
    fake::runOutOfBitmapsAfter(2);
    fake::setScript({{fake::closeRequest()}});
    char name[] = "blockhop";
    char* argv[] = {name, nullptr};

    EXPECT_EQ(blockhop_main(1, argv), 0);

    const fake::Log& log = fake::log();
    const auto setsIcons = [](const std::string& entry) {
        return entry.rfind("al_set_display_icons", 0) == 0;
    };
    EXPECT_EQ(std::count_if(log.begin(), log.end(), setsIcons), 0);
    EXPECT_EQ(fake::worldsBuilt(), 1);
    EXPECT_NE(std::find(log.begin(), log.end(), "al_flip_display"), log.end());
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

void reportWhetherAWorldWasBuilt() {
    std::fputs(fake::worldsBuilt() == 0 ? "no world built\n" : "a world was built\n", stderr);
}

// Runs in the death test's child, whose standard output goes to the file; as
// the child exits it tells on standard error whether it built a world.
void startFailingAt(fake::StartupStep step, const std::string& stdoutPath) {
    ASSERT_NE(std::freopen(stdoutPath.c_str(), "w", stdout), nullptr);
    std::atexit(reportWhetherAWorldWasBuilt);
    fake::reset();
    fake::failAt(step);
    init();
}

std::string contentsOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST_P(ShellStartupFailure, WritesOnlyItsMessageAndExitsWithStatusOne) {
    const StartupFailure& failure = GetParam();
    const std::string stdoutPath = testing::TempDir() + "blockhop_shell_" +
                                   std::to_string(getpid()) + "_" + failure.name + ".out";

    EXPECT_EXIT(startFailingAt(failure.step, stdoutPath), testing::ExitedWithCode(1),
                "no world built");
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
