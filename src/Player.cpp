#include "Player.hpp"

#include <algorithm>

#include <allegro5/allegro.h>

namespace {

constexpr int fallPerFrame = 3;
constexpr int liftPerFrame = 10;
// The counter's value after the 39th frame of a jump; the next step ends the jump.
constexpr int lastJumpingState = 40;

ALLEGRO_COLOR orange() {
    return al_map_rgb(255, 128, 0);
}

}  // namespace

Player::Player(int axleft, int aytop)
    : Rectangle(axleft, aytop, side, side), jumping_state(0), overSomething(false) {}

Player::~Player() = default;

// The fall comes first and applies even while standing: a standing player
// sinks into its block and the landing of the same frame puts it back.
void Player::step() {
    fall();
    color = orange();
    overSomething = false;
    advanceJump();
    rise();
}

void Player::interact(Actor* actor) {
    land(actor);
    if (overSomething) {
        color = standingColor();
    }
}

ALLEGRO_COLOR Player::standingColor() {
    return al_map_rgb(255, 255, 0);
}

void Player::moveLeft() {
    setXleft(getXLeft() - 1);
}

void Player::moveRight() {
    setXleft(getXLeft() + 1);
}

void Player::jump() {
    if (jumping_state == 0 && overSomething) {
        jumping_state = 1;
        overSomething = false;
    }
}

// Clamped before the fall is added, so that no top edge, however far down,
// can overflow.
void Player::fall() {
    setYTop(std::min(getYTop(), lowestYTop - fallPerFrame) + fallPerFrame);
}

void Player::advanceJump() {
    if (jumping_state >= lastJumpingState) {
        jumping_state = 0;
    } else if (jumping_state > 0) {
        ++jumping_state;
    }
}

// The lift fades by a pixel every four frames, which with the constant fall
// gives the arc: 7 up at take-off, level at the peak, 3 down at the end.
void Player::rise() {
    if (jumping_state > 0) {
        setYTop(getYTop() - liftPerFrame + jumping_state / 4);
    }
}

// Nothing lands the player while a jump is under way (the counter positive),
// so it passes up through blocks above it and down through the landing bands
// it crosses before the jump ends.
void Player::land(const Actor* actor) {
    if (jumping_state <= 0 && isOver(actor)) {
        overSomething = true;
        setYBottom(actor->getYTop());
    }
}
