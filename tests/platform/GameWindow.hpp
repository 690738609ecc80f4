#ifndef BLOCKHOP_GAME_WINDOW_HPP
#define BLOCKHOP_GAME_WINDOW_HPP

#include <allegro5/allegro.h>

#include <gtest/gtest.h>

#include "PlatformFakes.hpp"

// The game's window, made as the shell makes it, with the calls that made it
// forgotten: a test of what the platform does to the window sees its calls
// alone.
class GameWindow : public testing::Test {
protected:
    void SetUp() override {
        fake::reset();
        window = al_create_display(640, 480);
        fake::clearCalls();
    }

    void TearDown() override {
        al_destroy_display(window);
    }

    ALLEGRO_DISPLAY* window = nullptr;
};

#endif
