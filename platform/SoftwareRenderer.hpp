#ifndef BLOCKHOP_SOFTWARE_RENDERER_HPP
#define BLOCKHOP_SOFTWARE_RENDERER_HPP

// Asks Mesa's software renderer to draw on the thread that asks for the
// picture, unless the user has chosen otherwise. Must run before the library
// starts, while the process has one thread.
void askSoftwareRendererForNoThreads();

#endif
