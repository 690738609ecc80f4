#include "MyWorld.hpp"

#include <iostream>

#include "Player.hpp"
#include "Rectangle.hpp"

namespace {

struct Platform {
    int xleft;
    int ytop;
    int width;
    int height;
};

// Their top edges lie at least 50 pixels apart, so no frame can land the
// player on two of them.
constexpr Platform platforms[] = {
    {50, 200, 200, 30},
    {150, 250, 300, 30},
    {100, 330, 300, 30},
    {40, 400, 500, 30},
};

constexpr int playerStartXleft = 100;
constexpr int playerStartYtop = 100;

}  // namespace

// Each actor is handed over as soon as it exists, so that the world owns it
// should building the next one fail.
MyWorld::MyWorld() {
    std::cout << "construction of myworld";
    for (const Platform& p : platforms) {
        addActor(new Rectangle(p.xleft, p.ytop, p.width, p.height));
    }
    addPlayer(new Player(playerStartXleft, playerStartYtop));
}

MyWorld::~MyWorld() = default;

bool MyWorld::isWon() {
    return false;
}
