// Where the X server shares no memory with the game (ssh -X, any display
// reached over the network), each frame goes to it as an image request on
// the connection that OpenGL draws on, and the last one can still wait in
// that connection's buffer when the game ends. Allegro destroys the window on
// its other connection, so the image would arrive after the window had gone,
// and the server would refuse it: a quit that ended with an error.

#include "PendingFrames.hpp"

#include <GL/glx.h>
#include <X11/Xlib.h>

void sendPendingFrames() {
    if (Display* drawing = glXGetCurrentDisplay()) {
        XSync(drawing, False);
    }
}
