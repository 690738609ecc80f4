#include <string>
#include <vector>

#include <allegro5/allegro.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameWindow.hpp"
#include "NamedCase.hpp"
#include "PlatformFakes.hpp"
#include "WindowIcon.hpp"

namespace {

using WindowIcon = GameWindow;

TEST_F(WindowIcon, IsSetAtTheSizesDesktopsAskFor) {
    setWindowIcon(window);

    EXPECT_EQ(fake::calls(),
              std::vector<std::string>{"al_set_display_icons(the window, 16, 32, 48, 64)"});
}

// Here memory runs out for the third size. The sanitized build finds any
// icon left undestroyed.
TEST_F(WindowIcon, MemoryRunningOutForAnySizeLeavesTheWindowWithoutAnIcon) {
    fake::runOutOfIconsAfter(2);

    setWindowIcon(window);

    EXPECT_THAT(fake::calls(), testing::IsEmpty());
}

class WindowIconSize : public WindowIcon, public testing::WithParamInterface<int> {};

// Every size counts, the first as much as the last.
TEST_P(WindowIconSize, RunningOutOfMemoryForItAloneLeavesTheWindowWithoutAnIcon) {
    fake::runOutOfIconOfSize(GetParam());

    setWindowIcon(window);

    EXPECT_THAT(fake::calls(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Pixels, WindowIconSize, testing::Values(16, 32, 48, 64), CaseName{});

}  // namespace
