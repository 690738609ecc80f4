#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PendingFrames.hpp"
#include "PlatformFakes.hpp"

namespace {

class PendingFrames : public testing::Test {
protected:
    void SetUp() override {
        fake::reset();
    }
};

// The last frame waits in the buffer of the connection that draws when the
// game ends. It must have been handled by the server before the window goes
// on the other connection, and an event that came meanwhile is still Allegro's
// to take.
TEST_F(PendingFrames, AreHandledByTheServerAndTheEventsThatCameMeanwhileKept) {
    fake::makeDrawingContextCurrent();
    fake::drawFrame();
    fake::eventArrivesForDrawing();

    sendPendingFrames();

    EXPECT_EQ(fake::framesHandledByServer(), 1);
    EXPECT_EQ(fake::eventsWaitingForDrawing(), 1);
}

// Where nothing was ever drawn there is no connection that draws, and the
// server is asked nothing.
TEST_F(PendingFrames, AreNoneWhereNothingHasBeenDrawn) {
    sendPendingFrames();

    EXPECT_THAT(fake::calls(), testing::IsEmpty());
}

}  // namespace
