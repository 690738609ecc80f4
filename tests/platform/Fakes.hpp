#ifndef BLOCKHOP_PLATFORM_FAKES_HPP
#define BLOCKHOP_PLATFORM_FAKES_HPP

#include <functional>
#include <optional>
#include <vector>

// Xlib's display connection, as Xlib's header declares it.
struct _XDisplay;
// Allegro's display, completed by the fake Allegro.
struct ALLEGRO_DISPLAY;

// The controls and records of the fake Xlib and the fake Allegro that the
// platform code is linked against in its tests.
namespace fake {

// Forgets the handlers and the icons.
void reset();

// Xlib's XIOErrorHandler, spelt out: Xlib's header defines macros (None
// among them) that break Google Test's.
using IOErrorHandler = int (*)(_XDisplay*);

// Keeps the I/O error handler given to Xlib and hands back the one before.
IOErrorHandler replaceIOErrorHandler(IOErrorHandler handler);
// The X server goes away: Xlib calls the installed handler and, should that
// return, ends the process with exit(1).
[[noreturn]] void loseDisplay();

// Keeps a call of the handler of failed requests given to Xlib, which the
// fake Xlib makes with a failure of its own.
void keepFailedRequestHandler(std::function<void()> callHandler);
// The X server refuses a request: Xlib calls that handler and, should it
// return, ends the process with exit(1).
[[noreturn]] void failRequest();

// Memory for icons runs out once COUNT more have been drawn; without this
// call it never does.
void runOutOfIconsAfter(int count);
// Takes one icon's memory, if any is left.
bool takeIcon();

// The game's window, as a display the fake Allegro made.
ALLEGRO_DISPLAY* window();

// The display that was given the icons, null until one is.
void keepIconsDisplay(const ALLEGRO_DISPLAY* display);
const ALLEGRO_DISPLAY* iconsDisplay();

// The sizes of the icons the window was given, in order; nothing until it is
// given any.
void keepWindowIconSizes(std::vector<int> sizes);
const std::optional<std::vector<int>>& windowIconSizes();

}  // namespace fake

#endif
