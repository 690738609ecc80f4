#include "Fakes.hpp"

#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace fake {

namespace {

struct State {
    IOErrorHandler ioErrorHandler = nullptr;
    std::function<void()> callFailedRequestHandler;
    std::optional<int> iconsLeft;
    std::optional<std::vector<int>> windowIconSizes;
    const ALLEGRO_DISPLAY* iconsDisplay = nullptr;
};

State& state() {
    static State current;
    return current;
}

}  // namespace

void reset() {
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
    --*left;
    return true;
}

void keepIconsDisplay(const ALLEGRO_DISPLAY* display) {
    state().iconsDisplay = display;
}

const ALLEGRO_DISPLAY* iconsDisplay() {
    return state().iconsDisplay;
}

void keepWindowIconSizes(std::vector<int> sizes) {
    state().windowIconSizes = std::move(sizes);
}

const std::optional<std::vector<int>>& windowIconSizes() {
    return state().windowIconSizes;
}

}  // namespace fake
