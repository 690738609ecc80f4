// Where no GPU driver is present, Mesa's software renderer (llvmpipe) draws
// the picture, and by default it keeps a pool of one thread per core busy
// with it. For one 640 x 480 picture the pool costs more than the drawing:
// drawing on the thread that asks takes less than half the CPU, with every
// pixel the same.

#include "SoftwareRenderer.hpp"

#include <cstdlib>

// Only that renderer reads the variable, so a hardware driver is untouched,
// and a value the user has set is kept. setenv is not safe beside a thread
// that may read the environment, hence before the library starts; the
// renderer reads it when the display is created.
void askSoftwareRendererForNoThreads() {
    setenv("LP_NUM_THREADS", "0", 0);
}
