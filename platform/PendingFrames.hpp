#ifndef BLOCKHOP_PENDING_FRAMES_HPP
#define BLOCKHOP_PENDING_FRAMES_HPP

// Sends whatever the game has drawn and the X server has not yet taken, and
// waits until the server has handled it. Called before the window is
// destroyed, on the thread that draws.
void sendPendingFrames();

#endif
