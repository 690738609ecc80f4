/*
 * Passes the moves on to one player and tells when it has fallen too far. Until addPlayer has run,
 * moves do nothing and the game is not over.
 */
#include "PlatformerWorld.hpp"

#include "Player.hpp"

namespace {

// A few pixels below the window's bottom edge at 480.
constexpr int lostBelowYTop = 485;

}  // namespace

PlatformerWorld::PlatformerWorld() : player(nullptr) {}

PlatformerWorld::~PlatformerWorld() = default;

void PlatformerWorld::playerMoveLeft() {
    if (player != nullptr) {
        player->moveLeft();
    }
}

void PlatformerWorld::playerMoveRight() {
    if (player != nullptr) {
        player->moveRight();
    }
}

void PlatformerWorld::playerJump() {
    if (player != nullptr) {
        player->jump();
    }
}

bool PlatformerWorld::isGameover() {
    return player != nullptr && player->getYTop() > lostBelowYTop;
}

// addActor makes the world the owner, which deletes the player; the pointer kept here only reaches
// it.
void PlatformerWorld::addPlayer(Player* aplayer) {
    addActor(aplayer);
    player = aplayer;
}

Player* PlatformerWorld::getPlayer() {
    return player;
}
