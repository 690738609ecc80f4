// Docks and window switchers (GNOME Shell's among them) match a window to the
// desktop entry that launched it by the window's class, which Allegro sets
// from the executable's file name and not from its application name: a copy
// of the game or a wrapper under another name showed as an unknown program,
// with no icon and no name. The class is set here on the connection that
// OpenGL draws on, which the game already has.

#include "WindowClass.hpp"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_x.h>

void setWindowClass(ALLEGRO_DISPLAY* display) {
    Display* drawing = glXGetCurrentDisplay();
    if (drawing == nullptr) {
        return;
    }
    // The desktop entry's file name: blockhop.desktop.
    char name[] = "blockhop";
    XClassHint hint{name, name};
    XSetClassHint(drawing, al_get_x_window_id(display), &hint);
    XFlush(drawing);
}
