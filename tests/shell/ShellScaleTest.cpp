#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "Shell.hpp"
#include "ShellFakes.hpp"

namespace {

// Where the call first comes in the calls, or their end.
fake::Calls::const_iterator find(const std::string& call) {
    return std::find(fake::calls().begin(), fake::calls().end(), call);
}

// One run of the game on a display whose pixels are drawn twice as large:
// a tick, then a close request.
class ShellAtScaleTwo : public testing::Test {
protected:
    void SetUp() override {
        startAfresh();
        fake::setDisplayScale(2);
        fake::setScript({{fake::tick()}, {fake::closeRequest()}});
        init();
        game_loop();
        shutdown();
    }
};

// The world draws its frame as at any scale, between the start of the scaled
// frame and its finish, and the window shows it only once it is scaled.
TEST_F(ShellAtScaleTwo, DrawsTheWorldIntoThePictureAndScalesItBeforeTheFlip) {
    const fake::Calls frame{"step", "startScaledFrame", "draw", "finishScaledFrame",
                            "al_flip_display"};

    EXPECT_NE(std::search(fake::calls().begin(), fake::calls().end(), frame.begin(), frame.end()),
              fake::calls().end())
        << "no frame of step, startScaledFrame, draw, finishScaledFrame, al_flip_display";
    EXPECT_EQ(std::count(fake::calls().begin(), fake::calls().end(), "step"),
              std::count(fake::calls().begin(), fake::calls().end(), "finishScaledFrame"));
}

// The window is made twice as large, once; it gets its class once it is
// there; the picture goes before the window does.
TEST_F(ShellAtScaleTwo, MakesTheWindowTwiceAsLargeAndLetsThePictureGoBeforeIt) {
    const auto made = find("al_create_display(1280, 960)");
    const auto classed = find("setWindowClass");
    const auto letGo = find("stopScaledFrames");
    const auto destroyed = find("al_destroy_display");
    ASSERT_NE(made, fake::calls().end()) << "no 1280 x 960 window was made";
    ASSERT_NE(classed, fake::calls().end()) << "the window never got its class";
    ASSERT_NE(letGo, fake::calls().end()) << "the picture was never let go";
    ASSERT_NE(destroyed, fake::calls().end()) << "the window was never destroyed";
    EXPECT_LT(made, classed) << "the window got its class before it was made";
    EXPECT_LT(letGo, destroyed) << "the picture was let go after the window";
}

}  // namespace
