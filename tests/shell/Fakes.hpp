#ifndef BLOCKHOP_FAKES_HPP
#define BLOCKHOP_FAKES_HPP

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <allegro5/allegro.h>

// Xlib's display connection, as Xlib's header declares it.
struct _XDisplay;

// The controls and records of the fake Allegro and the fake world that the
// shell is linked against in its tests. Both fakes write every call the shell
// makes on them into one log, so a test sees the whole order of a run.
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

// The software renderer's thread setting in the environment as the library
// system starts, kept by the fake al_install_system; nothing when unset.
void keepRendererThreadsAtSystemStart();
std::optional<std::string> rendererThreadsAtSystemStart();

// Xlib's XIOErrorHandler, spelt out: Xlib's header defines macros (None
// among them) that break Google Test's.
using IOErrorHandler = int (*)(_XDisplay*);

// Keeps the I/O error handler given to Xlib and hands back the one before.
IOErrorHandler replaceIOErrorHandler(IOErrorHandler handler);
bool ioErrorHandlerInstalled();
// The X server goes away: Xlib calls the installed handler and, should that
// return, ends the process with exit(1).
[[noreturn]] void loseDisplay();

// Keeps a call of the handler of failed requests given to Xlib, which the
// fake Xlib makes with a failure of its own.
void keepFailedRequestHandler(std::function<void()> callHandler);
// The X server refuses a request: Xlib calls that handler and, should it
// return, ends the process with exit(1).
[[noreturn]] void failRequest();

// Bitmaps run out once COUNT more have been made; without this call they never do.
void runOutOfBitmapsAfter(int count);
// Takes one bitmap's memory, if any is left.
bool takeBitmap();

}  // namespace fake

#endif
