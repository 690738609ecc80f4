#ifndef BLOCKHOP_FAKE_ALLEGRO_HPP
#define BLOCKHOP_FAKE_ALLEGRO_HPP

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <allegro5/allegro.h>

#include "FakeCalls.hpp"

// The controls of the fake Allegro that the shell's and the platform code's
// tests link in the library's place. Its calls go into the one record of
// FakeCalls.hpp; each kind of test adds fakes of its own beside it.
namespace fake {

// Forgets the calls, the failing step, the script, the keys held and the
// time. The objects still alive stay so: whoever made them destroys them.
void resetAllegro();

// The start-up steps that can fail, in the order the shell runs them: the
// library's, and the building of the world.
enum class StartupStep { System, Primitives, Display, Keyboard, Timer, Queue, World };

void failAt(StartupStep step);
bool fails(StartupStep step);

// A window wider than WIDTH cannot be made from here on, as where it is more
// than the graphics driver can draw; without this call any can.
void refuseDisplaysWiderThan(int width);
bool refusesDisplayOf(int width);

// The game's window: the display that al_create_display made and that has
// not been destroyed, or null. Its X window is gameWindow.
ALLEGRO_DISPLAY* window();
bool isLiveDisplay(const ALLEGRO_DISPLAY* display);
constexpr unsigned long gameWindow = 42;

// A bitmap of the fake's own, square, of which only the size is kept: nothing
// is drawn. One never destroyed shows as a leak in the sanitized build.
ALLEGRO_BITMAP* squareBitmap(int size);

// The keys down as Allegro believes, by Allegro key code.
void holdForAllegro(std::set<int> keys);
bool heldForAllegro(int key);
// Allegro takes a key's release, as one of the keyboard's.
void releaseForAllegro(int key);

// The time that Allegro tells, in seconds; it passes only when told to.
void passTime(double seconds);
double now();

// An event as the queue hands it out, with the name it is recorded under.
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

// Waiting past the end of the script fails the test and hands out a close
// request, so that the loop still ends.
void setScript(Script script);

}  // namespace fake

#endif
