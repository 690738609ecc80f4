#ifndef BLOCKHOP_SHELL_FAKES_HPP
#define BLOCKHOP_SHELL_FAKES_HPP

#include "FakeAllegro.hpp"

// The controls of the fake platform code and the fake world that the shell
// is linked against in its tests, beside the fake Allegro. Each of them
// records every call the shell makes on it, so a test sees the whole order of
// a run.
namespace fake {

// Forgets the calls, the script, the failing step and the game's state.
void reset();

// The game is lost from the given game-over query on (0: from the start).
// Without this call it is never lost.
void loseGameAt(int query);
bool answerGameoverQuery();

void countWorldBuilt();
int worldsBuilt();

// Whether the shell has asked to be told of a lost display.
void noteLostDisplayWatched();
bool lostDisplayWatched();

// The scale the display's pixels are drawn at, which makes the window that
// many times as large; 1 unless set.
void setDisplayScale(int scale);
int displayScale();

}  // namespace fake

#endif
