#ifndef BLOCKHOP_LEVEL_LAYOUT_HPP
#define BLOCKHOP_LEVEL_LAYOUT_HPP

#include <array>

#include "TestSupport.hpp"

// The level as the tests expect to find it, stated here rather than read from
// the game, so that a change to the level fails its tests until they are told.

// The platforms, in the order in which the level adds them. The pictures of
// the running game (tests/lib/picture.sh) read these rows: one platform a line.
constexpr std::array<Box, 4> levelPlatforms{{
    {50, 200, 200, 30},
    {150, 250, 300, 30},
    {100, 330, 300, 30},
    {40, 400, 500, 30},
}};

// The player's box as the level builds it, before the first frame.
constexpr Box levelPlayerStart{100, 100, 32, 32};

#endif
