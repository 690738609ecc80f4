#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Fakes.hpp"
#include "PendingFrames.hpp"

namespace {

class PendingFrames : public testing::Test {
protected:
    void SetUp() override {
        fake::reset();
    }
};

// A sync keeps the events that came meanwhile, so Allegro still gets them.
TEST_F(PendingFrames, AreSentOnTheConnectionThatDrawsAndWaitedFor) {
    fake::makeDrawingContextCurrent();

    sendPendingFrames();

    EXPECT_EQ(fake::calls(), std::vector<std::string>{"XSync(drawing, False)"});
}

TEST_F(PendingFrames, AreNoneWhereNothingHasBeenDrawn) {
    sendPendingFrames();

    EXPECT_TRUE(fake::calls().empty());
}

}  // namespace
