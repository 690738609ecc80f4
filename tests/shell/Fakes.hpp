#ifndef BLOCKHOP_FAKES_HPP
#define BLOCKHOP_FAKES_HPP

#include <ostream>
#include <string>
#include <vector>

#include <allegro5/allegro.h>

// The controls and records of the fake Allegro, the fake platform code and
// the fake world that the shell is linked against in its tests. The fakes
// write every call the shell makes on them into one log, so a test sees the
// whole order of a run.
namespace fake {

using Log = std::vector<std::string>;

// Forgets the log, the script, the failing step and the game's state.
void reset();

void record(std::string entry);
const Log& log();
void clearLog();

// The start-up steps that can fail, in the order the shell runs them.
enum class StartupStep { System, Primitives, Display, Keyboard, Timer, Queue, World };

void failAt(StartupStep step);
bool fails(StartupStep step);

// An event as the queue hands it out, with the name it is logged under.
struct ScriptedEvent {
    ALLEGRO_EVENT event;
    std::string label;
};

// Shows the label where a test names its parameter.
void PrintTo(const ScriptedEvent& event, std::ostream* out);

ScriptedEvent tick();
ScriptedEvent closeRequest();
ScriptedEvent displaySwitchOut();
ScriptedEvent displaySwitchIn();
ScriptedEvent keyDown(int keycode);
ScriptedEvent keyUp(int keycode);
ScriptedEvent keyChar(int keycode, bool repeat);

// All the events of a batch are in the queue at once; the next batch arrives
// only once the shell has taken every event of this one.
using Batch = std::vector<ScriptedEvent>;
using Script = std::vector<Batch>;

void setScript(Script script);
// Waiting past the end of the script fails the test and hands out a close
// request, so that the loop still ends.
ScriptedEvent takeEvent();
bool batchTaken();

// The game is lost from the given game-over query on (0: from the start).
// Without this call it is never lost.
void loseGameAt(int query);
bool answerGameoverQuery();

void countWorldBuilt();
int worldsBuilt();

// Whether the shell has asked to be told of a lost display.
void noteLostDisplayWatched();
bool lostDisplayWatched();

// Whether the display is the one the fake Allegro made and has not destroyed.
bool isLiveDisplay(const ALLEGRO_DISPLAY* display);

}  // namespace fake

#endif
