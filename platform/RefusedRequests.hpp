#ifndef BLOCKHOP_REFUSED_REQUESTS_HPP
#define BLOCKHOP_REFUSED_REQUESTS_HPP

// From here on, a request that the X server refuses leaves the game playing:
// the refusal is kept, on whichever thread it came, for reportRefusedRequests
// to write. The same error to the same request is kept only the first time.
void keepRefusedRequests();

// Writes one line to standard error for each refusal kept since the last
// call. Called in the loop's pass after takeWatchedEvents, so that a game
// whose window has gone ends first, saying so, and writes none of the
// refusals that the window's loss brought. A refusal that comes after the
// last pass, while the game tears down, is never written.
void reportRefusedRequests();

#endif
