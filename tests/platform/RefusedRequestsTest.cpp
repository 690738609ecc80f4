#include <cstdlib>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "PlatformFakes.hpp"
#include "RefusedRequests.hpp"

namespace {

using fake::Refusal;

constexpr int badAtom = 5;
constexpr int badMatch = 8;
constexpr int getProperty = 20;

// A window's property read after a window switch, answered with BadMatch.
constexpr Refusal propertyReadRefused{badMatch, getProperty, 0, 1234, 0x1c00007};

// What the game writes to standard error while it lives.
class RefusedRequests : public testing::Test {
protected:
    void SetUp() override {
        fake::reset();
        keepRefusedRequests();
        kept = std::cerr.rdbuf(written.rdbuf());
    }

    void TearDown() override {
        std::cerr.rdbuf(kept);
    }

    // What a pass of the game's loop writes.
    std::string pass() {
        reportRefusedRequests();
        return std::exchange(written, std::ostringstream{}).str();
    }

    std::ostringstream written;
    std::streambuf* kept = nullptr;
};

const std::string propertyReadLine =
    "The display refused a request; playing on: X error 8 (BadMatch (invalid parameter "
    "attributes)) on request 20.0, serial 1234, resource 0x1c00007\n";

// The handler returns, so Xlib goes on, and the test with it.
TEST_F(RefusedRequests, AreWrittenOnceAtTheNextPassAndPlayGoesOn) {
    fake::refuseRequest(propertyReadRefused);
    const std::string inTheHandler = written.str();

    EXPECT_EQ(inTheHandler, "") << "written from Xlib's handler, on whichever thread";
    EXPECT_EQ(pass(), propertyReadLine);
    EXPECT_EQ(pass(), "");
}

// Run in the death test's child: the game has been told to quit, and Allegro
// closes its connections; the server refuses the last frame's image, drawn
// into a window already destroyed, as over ssh -X.
void refusalAfterTheLastPass() {
    fake::reset();
    keepRefusedRequests();
    fake::refuseRequest({9, 72, 0, 5000, 0x200002});
    std::exit(EXIT_SUCCESS);
}

// The game ends as it was told to, with status 0 and nothing on standard error.
TEST(RefusedRequestsWhileTheGameEnds, ChangeNeitherItsStatusNorItsStandardError) {
    EXPECT_EXIT(refusalAfterTheLastPass(), testing::ExitedWithCode(0), "^$");
}

// Every frame's request on a window that has gone is refused alike.
TEST_F(RefusedRequests, TheSameErrorToTheSameRequestAgainIsNotWrittenAgain) {
    fake::refuseRequest(propertyReadRefused);
    fake::refuseRequest({badMatch, getProperty, 0, 1240, 0x1c00007});
    const std::string first = pass();
    fake::refuseRequest({badMatch, getProperty, 0, 1250, 0x1c00007});
    fake::refuseRequest({badAtom, getProperty, 0, 1251, 0x1c00007});

    EXPECT_EQ(first, propertyReadLine);
    EXPECT_EQ(pass(),
              "The display refused a request; playing on: X error 5 (BadAtom (invalid Atom "
              "parameter)) on request 20.0, serial 1251, resource 0x1c00007\n");
}

// An extension's error that Xlib has no text for, on an extension's request.
TEST_F(RefusedRequests, AnErrorXlibHasNoNameForIsWrittenByItsNumber) {
    fake::refuseRequest({170, 152, 11, 77, 0x400002});

    EXPECT_EQ(pass(),
              "The display refused a request; playing on: X error 170 on request 152.11, serial "
              "77, resource 0x400002\n");
}

}  // namespace
