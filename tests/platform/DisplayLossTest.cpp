#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <streambuf>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "CapturedOutput.hpp"
#include "DisplayLoss.hpp"
#include "NamedCase.hpp"
#include "PlatformFakes.hpp"
#include "WatchingConnection.hpp"

namespace {

// Run in the death test's child.
void pipeBreaksInWatchedGame() {
    // As a shell would start the game, whatever the test runner ignores.
    std::signal(SIGPIPE, SIG_DFL);
    fake::reset();
    watchForLostDisplay();
    std::raise(SIGPIPE);
    std::exit(EXIT_SUCCESS);
}

// A write to a connection the server has closed must fail, for Xlib to see
// the loss, rather than kill the game unflushed.
TEST(DisplayLoss, ABrokenPipeDoesNotEndAWatchedGame) {
    EXPECT_EXIT(pipeBreaksInWatchedGame(), testing::ExitedWithCode(0), "");
}

void reportExitHandlerRan() {
    std::fputs("an exit handler ran\n", stderr);
}

// Another client, or a dying compositor, destroys the game's window, and the
// loop's pass takes the server's word of it.
void destroyGameWindow() {
    fake::queueDestroyNotify(fake::gameWindow);
    takeWatchedEvents();
}

// Runs in the death test's child: a started game has written a progress text,
// still in standard output's buffer, when its display fails it.
void failDisplayAfterProgress(void (*failDisplay)(), const CapturedOutput& out) {
    out.capture();
    std::atexit(reportExitHandlerRan);
    fake::reset();
    watchForLostDisplay();
    watchForDestroyedWindow(nullptr);
    std::cout << "progress so far";
    failDisplay();
}

struct DisplayFailure : NamedCase {
    void (*fail)();
    const char* line;
};

class DisplayLossEnding : public testing::TestWithParam<DisplayFailure> {};

// Only the line, on standard error: no exit handler runs after it.
TEST_P(DisplayLossEnding, KeepsTheProgressTextsSaysSoAndEndsAtOnceWithStatusOne) {
    const DisplayFailure& failure = GetParam();
    const CapturedOutput out;

    EXPECT_EXIT(failDisplayAfterProgress(failure.fail, out), testing::ExitedWithCode(1),
                std::string("^") + failure.line + "\n$");
    EXPECT_EQ(out.text(), "progress so far");
}

INSTANTIATE_TEST_SUITE_P(EitherWay, DisplayLossEnding,
                         testing::Values(DisplayFailure{"ConnectionLost", fake::loseDisplay,
                                                        "Lost the connection to the display"},
                                         DisplayFailure{"WindowDestroyed", destroyGameWindow,
                                                        "The game's window was destroyed"}),
                         CaseName{});

struct WindowEvent : NamedCase {
    void (*happen)();
};

class DestroyedWindowWatch : public testing::TestWithParam<WindowEvent> {
protected:
    void SetUp() override {
        fake::reset();
    }

    void TearDown() override {
        stopWatchingForDestroyedWindow();
    }
};

// The game plays on: the test goes on past the event.
TEST_P(DestroyedWindowWatch, EndsNothingButTheGamesOwnWindowDestroyedWhileWatched) {
    watchForDestroyedWindow(nullptr);
    GetParam().happen();
    takeWatchedEvents();
}

INSTANTIATE_TEST_SUITE_P(
    PlayGoesOn, DestroyedWindowWatch,
    testing::Values(WindowEvent{"AnotherWindowDestroyed",
                                [] { fake::queueDestroyNotify(fake::gameWindow + 1); }},
                    WindowEvent{"TheGameDestroysItsWindowOnceTheWatchHasStopped",
                                [] {
                                    stopWatchingForDestroyedWindow();
                                    fake::queueDestroyNotify(fake::gameWindow);
                                }}),
    CaseName{});

// The kernel's one-letter state of a thread of this process: 'S' while it
// sleeps, as on a lock that another thread holds.
char stateOfThread(long thread) {
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    const std::string text{std::istreambuf_iterator<char>(stat), std::istreambuf_iterator<char>()};
    // The state follows the thread's name, in brackets that may hold anything.
    const std::size_t name = text.rfind(')');
    return name != std::string::npos && name + 2 < text.size() ? text[name + 2] : '?';
}

// Standard output for the first ending to flush: while that ending is inside
// the flush, the connection is lost on a second thread, and the flush goes on
// only once that thread sleeps.
class SecondEndingInside : public std::streambuf {
protected:
    int sync() override {
        if (std::this_thread::get_id() != first) {
            return 0;
        }
        std::atomic<long> second{0};
        std::thread([&second] {
            second = syscall(SYS_gettid);
            fake::loseDisplay();
        }).detach();
        while (second == 0 || stateOfThread(second) != 'S') {
            std::this_thread::yield();
        }
        return 0;
    }

private:
    std::thread::id first = std::this_thread::get_id();
};

// Runs in the death test's child.
void loseDisplayWhileWindowDestroyedEnds() {
    fake::reset();
    watchForLostDisplay();
    watchForDestroyedWindow(nullptr);
    static SecondEndingInside output;
    std::cout.rdbuf(&output);
    destroyGameWindow();
}

// Allegro's two threads can each meet the end: the one that came second,
// with a line of its own, must wait for the first to end the game, and not
// write over it or end it with the first line unwritten.
TEST(DisplayLoss, ASecondEndingWaitsForTheFirstToEndTheGame) {
    EXPECT_EXIT(loseDisplayWhileWindowDestroyedEnds(), testing::ExitedWithCode(1),
                "^The game's window was destroyed\n$");
}

}  // namespace
