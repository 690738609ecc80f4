#ifndef BLOCKHOP_PLATFORM_FAKES_HPP
#define BLOCKHOP_PLATFORM_FAKES_HPP

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FakeAllegro.hpp"

// Xlib's display connection, as Xlib's header declares it.
struct _XDisplay;

// The controls of the fake Xlib and of the fake icon that the platform code
// is linked against in its tests, beside the fake Allegro. The fake Xlib
// records the calls that make a request of the server or open or close a
// connection.
namespace fake {

// Forgets the handlers, the icons, the calls, the connections and the keys.
void reset();

// Xlib's XIOErrorHandler, spelt out: Xlib's header defines macros (None
// among them) that break Google Test's.
using IOErrorHandler = int (*)(_XDisplay*);

// Keeps the I/O error handler given to Xlib and hands back the one before.
IOErrorHandler replaceIOErrorHandler(IOErrorHandler handler);
// The X server goes away: Xlib calls the installed handler and, should that
// return, ends the process with exit(1).
[[noreturn]] void loseDisplay();

// A request the X server refused, as Xlib's XErrorEvent tells it: the error,
// the request's major and minor codes, its serial and the resource it named.
struct Refusal {
    int errorCode;
    int requestCode;
    int minorCode;
    unsigned long serial;
    unsigned long resource;
};

// Keeps a call of the handler of failed requests given to Xlib, which the
// fake Xlib makes with the refusal it is given.
void keepFailedRequestHandler(std::function<void(const Refusal&)> callHandler);
// The X server refuses a request: Xlib calls that handler, on this thread,
// and goes on once it returns.
void refuseRequest(const Refusal& refusal);

// Memory for icons runs out once COUNT more have been drawn; without this
// call it never does.
void runOutOfIconsAfter(int count);
// Takes one icon's memory, if any is left.
bool takeIcon();
// Memory runs out for the icon of this size alone.
void runOutOfIconOfSize(int size);
bool iconOfSizeRunsOut(int size);

// Whether the thread that draws has an OpenGL context current, as the game
// has once its window is made; without this call it has none.
void makeDrawingContextCurrent();
bool drawingContextCurrent();

// The connection that OpenGL draws on: a frame drawn waits in its buffer
// until a round trip to the server has it handled; an event that arrives on
// it waits for Allegro to take it, unless a sync discards it.
void drawFrame();
void eventArrivesForDrawing();
int framesHandledByServer();
int eventsWaitingForDrawing();
// What the fake Xlib does for XSync on that connection.
void syncDrawing(bool discardEvents);

// The X server takes no more connections from here on.
void refuseConnections();
bool connectionsRefused();

// A focus event of the game's window: out or in, and the mode it comes with,
// which tells whether another client's hold on the keyboard made it.
enum class Focus { Out, In };
enum class FocusMode { Normal, Grab, Ungrab, WhileGrabbed };
struct FocusEvent {
    Focus focus;
    FocusMode mode;
};

// Xlib's event masks that the game selects, spelt out as its header has them.
constexpr long focusChangeMask = 1L << 21;
constexpr long structureNotifyMask = 1L << 17;

// The events wait for the watching connection to take them, in the order they
// were queued: focus events, and presses of keys by X key code.
void queueFocusEvents(std::vector<FocusEvent> events);
void queueKeyPresses(std::vector<int> keyCodes);
std::size_t eventsWaiting();
// The window of that X id destroyed, as another client or a dying compositor
// destroys it: its DestroyNotify waits for the watching connection too.
void queueDestroyNotify(unsigned long window);
// An event taken: the focus event, the key code of a press, or the window destroyed.
struct WatchedEvent {
    std::optional<FocusEvent> focus;
    int pressedKeyCode;
    unsigned long destroyedWindow = 0;
};
WatchedEvent takeEvent();

// The server's side of the questions about the keyboard, numbered from 1 as
// they are asked: each waits until the server answers it with the keys then
// down on the keyboard, or fails it.
unsigned int askAboutKeyboard();
void answerKeyboardQuestions();
void failKeyboardQuestions();
enum class Answer { Waiting, Given, Failed };
struct KeyboardAnswer {
    Answer answer;
    std::set<int> keysDown;
};
const KeyboardAnswer& answerTo(unsigned int question);

// The resources that the desktop has put on the root window, as
// XResourceManagerString hands them out; without this call there are none.
void putRootResources(std::string resources);
const char* rootResources();

// The window's picture cannot be made from here on, as if memory for it had
// run out.
void refusePictures();
bool picturesRefused();

// The X key codes that the fake keyboard gives the arrows.
constexpr int upKeyCode = 111;
constexpr int downKeyCode = 116;
constexpr int leftKeyCode = 113;
constexpr int rightKeyCode = 114;

// A failure names an arrow's X key code by the arrow: "Right", any other
// key code by its number.
std::string keyCodeName(int keyCode);

// The keyboard has no key for the arrow of this X key code: the server gives
// its symbol key code 0.
void lackKey(int keyCode);
bool keyboardLacks(int keyCode);

// The keys down on the keyboard, by X key code, as the server tells them.
void holdOnKeyboard(std::set<int> keyCodes);
const std::set<int>& heldOnKeyboard();

// The Allegro key code of an arrow's X key code, 0 for any other.
int allegroKeyOf(int keyCode);

}  // namespace fake

#endif
