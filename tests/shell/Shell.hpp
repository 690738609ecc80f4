#ifndef BLOCKHOP_SHELL_HPP
#define BLOCKHOP_SHELL_HPP

// The shell's own functions, which the tests call directly. Its entry point is
// compiled as blockhop_main here, so that the test runner can have main.
void init();
void game_loop();
void shutdown();
int blockhop_main(int argc, char** argv);

// The held-key table, which the tests clear before each run of the shell.
extern bool key[4];

#endif
