/*
 * Keeps one shared record of what tests arrange and what fake library calls use up: failure
 * handlers, an icon allowance, the drawing connection's counters, focus events and held keys.
 * Functions here read or change that record through a single accessor, so a value set by a test is
 * seen by the next call that asks for it. Calling reset puts the defaults back between tests.
 */
#include "Fakes.hpp"

#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace fake {

namespace {

struct State {
    IOErrorHandler ioErrorHandler = nullptr;
    std::function<void()> callFailedRequestHandler;
    // Empty means no limit, which differs from zero, where each request for an icon is refused.
    std::optional<int> iconsLeft;
    bool drawingContextCurrent = false;
    int framesBuffered = 0;
    int framesHandled = 0;
    int eventsForDrawing = 0;
    bool connectionsRefused = false;
    std::deque<FocusEvent> focusEvents;
    std::set<int> heldOnKeyboard;
};

State& state() {
    static State current;
    return current;
}

}  // namespace

void reset() {
    resetAllegro();
    state() = State{};
}

IOErrorHandler replaceIOErrorHandler(IOErrorHandler handler) {
    return std::exchange(state().ioErrorHandler, handler);
}

// The game's handler is given no display: it has nothing to ask of a lost one.
void loseDisplay() {
    if (IOErrorHandler handler = state().ioErrorHandler) {
        handler(nullptr);
    }
    std::exit(EXIT_FAILURE);
}

void keepFailedRequestHandler(std::function<void()> callHandler) {
    state().callFailedRequestHandler = std::move(callHandler);
}

void failRequest() {
    // An empty function tests false, so with no handler kept the process ends directly.
    if (const std::function<void()>& callHandler = state().callFailedRequestHandler) {
        callHandler();
    }
    std::exit(EXIT_FAILURE);
}

void runOutOfIconsAfter(int count) {
    state().iconsLeft = count;
}

bool takeIcon() {
    std::optional<int>& left = state().iconsLeft;
    if (!left) {
        return true;
    }
    if (*left == 0) {
        return false;
    }
    // After runOutOfIconsAfter(2), two calls succeed and bring the count to 0; later ones fail
    // without taking it below zero.
    --*left;
    return true;
}

void makeDrawingContextCurrent() {
    state().drawingContextCurrent = true;
}

bool drawingContextCurrent() {
    return state().drawingContextCurrent;
}

void drawFrame() {
    ++state().framesBuffered;
}

void eventArrivesForDrawing() {
    ++state().eventsForDrawing;
}

int framesHandledByServer() {
    return state().framesHandled;
}

int eventsWaitingForDrawing() {
    return state().eventsForDrawing;
}

void syncDrawing(bool discardEvents) {
    State& s = state();
    s.framesHandled += std::exchange(s.framesBuffered, 0);
    if (discardEvents) {
        s.eventsForDrawing = 0;
    }
}

void refuseConnections() {
    state().connectionsRefused = true;
}

bool connectionsRefused() {
    return state().connectionsRefused;
}

void queueFocusEvents(std::vector<FocusEvent> events) {
    state().focusEvents.insert(state().focusEvents.end(), events.begin(), events.end());
}

std::size_t focusEventsWaiting() {
    return state().focusEvents.size();
}

FocusEvent takeFocusEvent() {
    // The event is copied out before pop_front destroys it. The queue must not be empty, so check
    // focusEventsWaiting first.
    const FocusEvent event = state().focusEvents.front();
    state().focusEvents.pop_front();
    return event;
}

void holdOnKeyboard(std::set<int> keyCodes) {
    state().heldOnKeyboard = std::move(keyCodes);
}

const std::set<int>& heldOnKeyboard() {
    return state().heldOnKeyboard;
}

}  // namespace fake
