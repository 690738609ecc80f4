#include <string>
#include <vector>

#include <allegro5/allegro.h>

#include <gtest/gtest.h>

#include "GameWindow.hpp"
#include "PlatformFakes.hpp"
#include "WindowClass.hpp"

namespace {

using WindowClass = GameWindow;

// Whatever the executable is called, the class is the desktop entry's name,
// set on the connection the game draws on rather than a new one.
TEST_F(WindowClass, IsTheGamesOwnOnTheConnectionThatDraws) {
    fake::makeDrawingContextCurrent();

    setWindowClass(window);

    EXPECT_EQ(fake::calls(),
              std::vector<std::string>{"XSetClassHint(drawing, window 42, blockhop, blockhop)"});
}

TEST_F(WindowClass, IsLeftAloneWhereNothingDrawsThroughX) {
    setWindowClass(window);

    EXPECT_TRUE(fake::calls().empty());
}

}  // namespace
