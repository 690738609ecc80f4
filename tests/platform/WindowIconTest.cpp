#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Fakes.hpp"
#include "WindowIcon.hpp"

namespace {

class WindowIcon : public testing::Test {
protected:
    void SetUp() override {
        fake::reset();
    }
};

TEST_F(WindowIcon, IsSetAtTheSizesDesktopsAskFor) {
    setWindowIcon(fake::window());

    EXPECT_EQ(fake::calls(),
              std::vector<std::string>{"al_set_display_icons(the window, 16, 32, 48, 64)"});
}

// Here memory runs out for the third size. The sanitized build finds any
// icon left undestroyed.
TEST_F(WindowIcon, MemoryRunningOutForAnySizeLeavesTheWindowWithoutAnIcon) {
    fake::runOutOfIconsAfter(2);

    setWindowIcon(fake::window());

    EXPECT_TRUE(fake::calls().empty());
}

}  // namespace
