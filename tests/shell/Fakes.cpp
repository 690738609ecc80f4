/*
 * Keeps the game-side state of the fakes in one static object, which reset replaces whole after
 * resetAllegro, so no count or flag carries over.
 */
#include "Fakes.hpp"

#include <optional>

namespace fake {

namespace {

struct State {
    int gameoverQueries = 0;
    std::optional<int> lostFromQuery;
    int worldsBuilt = 0;
    bool lostDisplayWatched = false;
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

void loseGameAt(int query) {
    state().lostFromQuery = query;
}

bool answerGameoverQuery() {
    State& s = state();
    const int query = s.gameoverQueries++;
    // Queries count from 0: after loseGameAt(2) the first two answer false, the third and later
    // ones true.
    return s.lostFromQuery && query >= *s.lostFromQuery;
}

void countWorldBuilt() {
    ++state().worldsBuilt;
}

int worldsBuilt() {
    return state().worldsBuilt;
}

void noteLostDisplayWatched() {
    state().lostDisplayWatched = true;
}

bool lostDisplayWatched() {
    return state().lostDisplayWatched;
}

}  // namespace fake
