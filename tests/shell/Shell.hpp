#ifndef BLOCKHOP_SHELL_HPP
#define BLOCKHOP_SHELL_HPP

#include <algorithm>
#include <iterator>

#include "ShellFakes.hpp"

// The shell's own functions, which the tests call directly. Its entry point is
// compiled as blockhop_main here, so that the test runner can have main.
void init();
void game_loop();
void shutdown();
int blockhop_main(int argc, char** argv);

// The held-key table.
extern bool key[4];

// Each test runs the shell as a new process would: the fakes know nothing of
// earlier tests, and no arrow is held.
inline void startAfresh() {
    fake::reset();
    std::fill(std::begin(key), std::end(key), false);
}

#endif
