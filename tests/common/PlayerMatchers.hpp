#ifndef BLOCKHOP_PLAYER_MATCHERS_HPP
#define BLOCKHOP_PLAYER_MATCHERS_HPP

#include <ostream>

#include <gmock/gmock.h>

#include "Player.hpp"
#include "Rgb.hpp"

// A failure shows the player by its box and the colour it is drawn in, by
// name: "player from (100, 168) to (132, 200), drawn yellow (255, 255, 0)".
inline void PrintTo(const Player& player, std::ostream* out) {
    *out << "player from (" << player.getXLeft() << ", " << player.getYTop() << ") to ("
         << player.getXRight() << ", " << player.getYBottom() << "), drawn " << rgbOf(player.color);
}

// The game shows that a frame landed the player by drawing it yellow, and
// that is all the tests can see of a landing: this checks the colour. The
// player as printed shows the colour it is drawn in.
MATCHER(Stands, "stands (drawn yellow)") {
    return rgbOf(arg.color) == yellow;
}

MATCHER_P(DrawnIn, colour, "drawn " + testing::PrintToString(colour)) {
    return rgbOf(arg.color) == colour;
}

// Stands, or is in the air (drawn in any other colour), as the case asks.
inline testing::Matcher<const Player&> standing(bool stands) {
    return stands ? testing::Matcher<const Player&>(Stands())
                  : testing::Matcher<const Player&>(testing::Not(Stands()));
}

// The player's edges, by name.
inline auto BottomEdgeAt(int ybottom) {
    return testing::Property("bottom edge", &Player::getYBottom, ybottom);
}

inline auto TopEdgeAt(int ytop) {
    return testing::Property("top edge", &Player::getYTop, ytop);
}

#endif
