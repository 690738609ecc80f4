// Stand-ins for the platform code that the shell calls by name. What each of
// them does is tested on the real code, in the platform's own tests; here
// only when the shell calls them counts.

#include <allegro5/allegro.h>

#include <gtest/gtest.h>

#include "DisplayLoss.hpp"
#include "DisplayScale.hpp"
#include "KeyboardFocus.hpp"
#include "PendingFrames.hpp"
#include "RefusedRequests.hpp"
#include "ShellFakes.hpp"
#include "SoftwareRenderer.hpp"
#include "WatchingConnection.hpp"
#include "WindowClass.hpp"
#include "WindowIcon.hpp"

void askSoftwareRendererForNoThreads() {
    fake::recordCall("askSoftwareRendererForNoThreads");
}

void watchForLostDisplay() {
    fake::recordCall("watchForLostDisplay");
    fake::noteLostDisplayWatched();
}

void keepRefusedRequests() {
    fake::recordCall("keepRefusedRequests");
}

void reportRefusedRequests() {
    fake::recordCall("reportRefusedRequests");
}

void watchForDestroyedWindow(ALLEGRO_DISPLAY* display) {
    fake::recordCall("watchForDestroyedWindow");
    EXPECT_TRUE(fake::isLiveDisplay(display)) << "the watched display is not alive";
}

void stopWatchingForDestroyedWindow() {
    fake::recordCall("stopWatchingForDestroyedWindow");
}

void takeWatchedEvents() {
    fake::recordCall("takeWatchedEvents");
}

void setWindowIcon(ALLEGRO_DISPLAY* display) {
    fake::recordCall("setWindowIcon");
    EXPECT_TRUE(fake::isLiveDisplay(display)) << "the icon went to a display that is not alive";
}

void sendPendingFrames() {
    fake::recordCall("sendPendingFrames");
}

void watchKeyboardFocus(ALLEGRO_DISPLAY* display) {
    fake::recordCall("watchKeyboardFocus");
    EXPECT_TRUE(fake::isLiveDisplay(display)) << "the watched display is not alive";
}

void replayMissedKeyReleases() {
    fake::recordCall("replayMissedKeyReleases");
}

void stopWatchingKeyboardFocus() {
    fake::recordCall("stopWatchingKeyboardFocus");
}

// The window is made by the fake Allegro, at the fake scale, so that a
// failing display fails here too.
ALLEGRO_DISPLAY* createScaledDisplay(int width, int height) {
    fake::recordCall("createScaledDisplay");
    return al_create_display(width * fake::displayScale(), height * fake::displayScale());
}

// At the scale of 1 the real ones do nothing, and these record nothing, so
// that a frame reads as it always has.
void startScaledFrame() {
    if (fake::displayScale() > 1) {
        fake::recordCall("startScaledFrame");
    }
}

void finishScaledFrame() {
    if (fake::displayScale() > 1) {
        fake::recordCall("finishScaledFrame");
    }
}

void stopScaledFrames() {
    fake::recordCall("stopScaledFrames");
}

void setWindowClass(ALLEGRO_DISPLAY* display) {
    fake::recordCall("setWindowClass");
    EXPECT_TRUE(fake::isLiveDisplay(display)) << "the class went to a display that is not alive";
}
