#include "ShellFakes.hpp"

#include <optional>

namespace fake {

namespace {

struct State {
    int gameoverQueries = 0;
    std::optional<int> lostFromQuery;
    int worldsBuilt = 0;
    bool lostDisplayWatched = false;
    int displayScale = 1;
};

// Only the tests read it, never a constructor that runs before main.
State kept;

}  // namespace

void reset() {
    resetAllegro();
    kept = State{};
}

void loseGameAt(int query) {
    kept.lostFromQuery = query;
}

bool answerGameoverQuery() {
    const int query = kept.gameoverQueries++;
    return kept.lostFromQuery && query >= *kept.lostFromQuery;
}

void countWorldBuilt() {
    ++kept.worldsBuilt;
}

int worldsBuilt() {
    return kept.worldsBuilt;
}

void noteLostDisplayWatched() {
    kept.lostDisplayWatched = true;
}

bool lostDisplayWatched() {
    return kept.lostDisplayWatched;
}

void setDisplayScale(int scale) {
    kept.displayScale = scale;
}

int displayScale() {
    return kept.displayScale;
}

}  // namespace fake
