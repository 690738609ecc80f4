#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <unistd.h>

#include <allegro5/allegro.h>

#include <gtest/gtest.h>

#include "Fakes.hpp"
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

TEST(ShellMain, StartsUpInOrderRunsTheLoopAndTearsDownInOrder) {
    fake::reset();
    EXPECT_EQ(runGameClosedAtOnce(), 0);

    const fake::Log expected{
        "al_install_system(" + std::to_string(ALLEGRO_VERSION_INT) + ", atexit)",
        "al_init_primitives_addon",
        "al_set_new_display_flags(" + std::to_string(ALLEGRO_WINDOWED) + ")",
        "al_create_display(640, 480)",
        // A lost X connection can only happen once there is one.
        "XSetIOErrorHandler",
        "XSetErrorHandler",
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
    EXPECT_EQ(runGameClosedAtOnce(), 0);

    const fake::Log& log = fake::log();
    const auto setsIcons = [](const std::string& entry) {
        return entry.rfind("al_set_display_icons", 0) == 0;
    };
    EXPECT_EQ(std::count_if(log.begin(), log.end(), setsIcons), 0);
    EXPECT_EQ(fake::worldsBuilt(), 1);
    EXPECT_NE(std::find(log.begin(), log.end(), "al_flip_display"), log.end());
}

struct RendererThreads {
    const char* name;
    std::optional<std::string> usersSetting;
    std::string settingAtSystemStart;
};

void PrintTo(const RendererThreads& threads, std::ostream* out) {
    *out << threads.name;
}

// Puts the variable as the test found it back afterwards.
class ShellRendererThreads : public testing::TestWithParam<RendererThreads> {
protected:
    void SetUp() override {
        if (const char* value = std::getenv(variable)) {
            found = value;
        }
    }

    void TearDown() override {
        set(found);
    }

    static void set(const std::optional<std::string>& value) {
        if (value) {
            setenv(variable, value->c_str(), 1);
        } else {
            unsetenv(variable);
        }
    }

    static constexpr const char* variable = "LP_NUM_THREADS";

private:
    std::optional<std::string> found;
};

TEST_P(ShellRendererThreads, AreSetBeforeTheLibraryStartsUnlessTheUserHasSetThem) {
    set(GetParam().usersSetting);
    fake::reset();
    EXPECT_EQ(runGameClosedAtOnce(), 0);

    EXPECT_EQ(fake::rendererThreadsAtSystemStart(), GetParam().settingAtSystemStart);
}

INSTANTIATE_TEST_SUITE_P(
    SoftwareRenderer, ShellRendererThreads,
    testing::Values(RendererThreads{"UnsetDrawsOnTheCallingThread", std::nullopt, "0"},
                    RendererThreads{"UsersCountIsKept", "3", "3"},
                    RendererThreads{"UsersEmptySettingIsKept", "", ""}),
    [](const testing::TestParamInfo<RendererThreads>& info) { return info.param.name; });

struct StartupFailure {
    const char* name;
    fake::StartupStep step;
    const char* message;
    bool displayExisted;
};

void PrintTo(const StartupFailure& failure, std::ostream* out) {
    *out << failure.name;
}

class ShellStartupFailure : public testing::TestWithParam<StartupFailure> {};

void reportWhatWasSetUp() {
    std::fputs(fake::worldsBuilt() == 0 ? "no world built\n" : "a world was built\n", stderr);
    std::fputs(fake::ioErrorHandlerInstalled() ? "I/O error handler\n" : "no I/O error handler\n",
               stderr);
}

// Runs in the death test's child, whose standard output goes to the file; as
// the child exits it tells on standard error whether it built a world and
// gave Xlib its handler.
void startFailingAt(fake::StartupStep step, const std::string& stdoutPath) {
    ASSERT_NE(std::freopen(stdoutPath.c_str(), "w", stdout), nullptr);
    std::atexit(reportWhatWasSetUp);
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

    const std::string report = failure.displayExisted ? "no world built\nI/O error handler\n"
                                                      : "no world built\nno I/O error handler\n";
    EXPECT_EXIT(startFailingAt(failure.step, stdoutPath), testing::ExitedWithCode(1), report);
    EXPECT_EQ(contentsOf(stdoutPath), failure.message);
    std::remove(stdoutPath.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    EveryStep, ShellStartupFailure,
    testing::Values(
        StartupFailure{"System", fake::StartupStep::System, "Failed to initialize allegro", false},
        StartupFailure{"PrimitivesAddon", fake::StartupStep::Primitives,
                       "Failed to initialize primitives addon", false},
        StartupFailure{"Display", fake::StartupStep::Display, "Failed to create display", false},
        StartupFailure{"Keyboard", fake::StartupStep::Keyboard, "Failed to install keyboard", true},
        StartupFailure{"Timer", fake::StartupStep::Timer, "Failed to create timer", true},
        StartupFailure{"EventQueue", fake::StartupStep::Queue, "Failed to create event queue",
                       true},
        StartupFailure{"World", fake::StartupStep::World, "Failed to create world", true}),
    [](const testing::TestParamInfo<StartupFailure>& info) { return info.param.name; });

void reportExitHandlerRan() {
    std::fputs("an exit handler ran\n", stderr);
}

// Runs in the death test's child: a started game has written a progress text,
// still in standard output's buffer, when its display fails it.
void failDisplayAfterProgress(void (*failDisplay)(), const std::string& stdoutPath) {
    ASSERT_NE(std::freopen(stdoutPath.c_str(), "w", stdout), nullptr);
    std::atexit(reportExitHandlerRan);
    fake::reset();
    init();
    std::cout << "progress so far";
    failDisplay();
}

// Run in the death test's child.
void pipeBreaksInStartedGame() {
    // As a shell would start the game, whatever the test runner ignores.
    std::signal(SIGPIPE, SIG_DFL);
    fake::reset();
    init();
    std::raise(SIGPIPE);
    std::exit(EXIT_SUCCESS);
}

// A write to a connection the server has closed must fail, for Xlib to see
// the loss, rather than kill the game unflushed.
TEST(ShellDisplayLoss, ABrokenPipeDoesNotEndAStartedGame) {
    EXPECT_EXIT(pipeBreaksInStartedGame(), testing::ExitedWithCode(0), "");
}

struct DisplayFailure {
    const char* name;
    void (*fail)();
    const char* line;
};

void PrintTo(const DisplayFailure& failure, std::ostream* out) {
    *out << failure.name;
}

class ShellDisplayFailure : public testing::TestWithParam<DisplayFailure> {};

// Only the line, on standard error: no exit handler runs after it.
TEST_P(ShellDisplayFailure, KeepsTheProgressTextsSaysSoAndEndsAtOnceWithStatusOne) {
    const DisplayFailure& failure = GetParam();
    const std::string stdoutPath = testing::TempDir() + "blockhop_shell_" +
                                   std::to_string(getpid()) + "_" + failure.name + ".out";

    EXPECT_EXIT(failDisplayAfterProgress(failure.fail, stdoutPath), testing::ExitedWithCode(1),
                std::string("^") + failure.line + "\n$");
    EXPECT_EQ(contentsOf(stdoutPath), "progress so far");
    std::remove(stdoutPath.c_str());
}

INSTANTIATE_TEST_SUITE_P(EitherWay, ShellDisplayFailure,
                         testing::Values(DisplayFailure{"ConnectionLost", fake::loseDisplay,
                                                        "Lost the connection to the display"},
                                         DisplayFailure{"RequestFailed", fake::failRequest,
                                                        "The display refused a request: X error 9 "
                                                        "on request 14\\.0"}),
                         [](const testing::TestParamInfo<DisplayFailure>& info) {
                             return info.param.name;
                         });

}  // namespace
