/*
 * Checks that two handlers share one extra X connection, through which window events reach them.
 * The fake Xlib supplies the events and records the calls, while two counters show how often each
 * handler ran. Handlers also serve as the keys by which watching stops.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlatformFakes.hpp"
#include "WatchingConnection.hpp"

namespace {

using fake::Focus;
using fake::FocusMode;
using Calls = std::vector<std::string>;

// Kept at namespace scope because plain functions do the counting, so SetUp must zero both before
// each test.
int takenByKeyboard = 0;
int takenByWindow = 0;

void keyboardTakes(const _XEvent& /*event*/) {
    ++takenByKeyboard;
}

void windowTakes(const _XEvent& /*event*/) {
    ++takenByWindow;
}

class WatchingConnection : public testing::Test {
protected:
    void SetUp() override {
        fake::reset();
        takenByKeyboard = 0;
        takenByWindow = 0;
    }

    // Also runs after tests that stopped both watchers or never got a connection, so stopping an
    // absent one must be harmless.
    void TearDown() override {
        stopWatchingWindow(keyboardTakes);
        stopWatchingWindow(windowTakes);
    }
};

const std::string window = std::to_string(fake::gameWindow);

TEST_F(WatchingConnection, IsOneForEveryWatcherAndClosesWithTheLast) {
    EXPECT_NE(watchWindow(nullptr, fake::focusChangeMask, keyboardTakes), nullptr);
    EXPECT_NE(watchWindow(nullptr, fake::structureNotifyMask, windowTakes), nullptr);
    stopWatchingWindow(keyboardTakes);
    // Copied before the last stop, so equality below also proves that the first stop closed
    // nothing.
    const Calls whileOneWatches = fake::calls();
    stopWatchingWindow(windowTakes);

    // XSelectInput replaces a client's earlier mask, so the second call must repeat
    // FocusChangeMask.
    EXPECT_EQ(
        whileOneWatches,
        (Calls{"XOpenDisplay", "XSelectInput(watching, window " + window + ", FocusChangeMask)",
               "XSelectInput(watching, window " + window +
                   ", FocusChangeMask | StructureNotifyMask)"}));
    EXPECT_EQ(fake::calls().back(), "XCloseDisplay(watching)");
}

TEST_F(WatchingConnection, HandsEveryEventWaitingToEveryWatcherWithoutWaitingForMore) {
    watchWindow(nullptr, fake::focusChangeMask, keyboardTakes);
    watchWindow(nullptr, fake::structureNotifyMask, windowTakes);
    fake::queueFocusEvents({{Focus::Out, FocusMode::Normal}, {Focus::In, FocusMode::Normal}});
    fake::queueDestroyNotify(fake::gameWindow + 1);

    takeWatchedEvents();
    // Finds the queue empty and must return at once, leaving the counts at 2 focus events + 1
    // DestroyNotify = 3.
    takeWatchedEvents();

    EXPECT_EQ(takenByKeyboard, 3);
    EXPECT_EQ(takenByWindow, 3);
}

TEST_F(WatchingConnection, WithoutASecondConnectionNoWatcherHearsAnything) {
    fake::refuseConnections();

    EXPECT_EQ(watchWindow(nullptr, fake::focusChangeMask, keyboardTakes), nullptr);
    fake::queueFocusEvents({{Focus::In, FocusMode::Normal}});
    takeWatchedEvents();

    EXPECT_EQ(takenByKeyboard, 0);
    // One failed opening, with no selection or closing after it.
    EXPECT_EQ(fake::calls(), Calls{"XOpenDisplay"});
}

}  // namespace
