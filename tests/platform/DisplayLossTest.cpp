#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "CapturedOutput.hpp"
#include "DisplayLoss.hpp"
#include "NamedCase.hpp"
#include "PlatformFakes.hpp"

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

// Runs in the death test's child: a started game has written a progress text,
// still in standard output's buffer, when its display fails it.
void failDisplayAfterProgress(void (*failDisplay)(), const CapturedOutput& out) {
    out.capture();
    std::atexit(reportExitHandlerRan);
    fake::reset();
    watchForLostDisplay();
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
                                         DisplayFailure{"RequestFailed", fake::failRequest,
                                                        "The display refused a request: X error 9 "
                                                        "on request 14\\.0"}),
                         CaseName{});

}  // namespace
