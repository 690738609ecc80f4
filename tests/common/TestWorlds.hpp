#ifndef BLOCKHOP_TEST_WORLDS_HPP
#define BLOCKHOP_TEST_WORLDS_HPP

#include <initializer_list>

#include "MyWorld.hpp"
#include "PlatformerWorld.hpp"
#include "Player.hpp"
#include "Rectangle.hpp"
#include "TestSupport.hpp"
#include "World.hpp"

// A world that is never lost or won: the frame and nothing else.
class StubWorld : public World {
public:
    bool isGameover() override {
        return false;
    }
    bool isWon() override {
        return false;
    }
};

// The level, with its player in reach.
class Level : public MyWorld {
public:
    Player& player() {
        return *getPlayer();
    }
};

// Blocks of a test's choosing, in the order given, then the player.
class Course : public PlatformerWorld {
public:
    Course(std::initializer_list<Box> blocks, int playerXleft, int playerYtop) {
        for (const Box& b : blocks) {
            addActor(new Rectangle(b.xleft, b.ytop, b.width, b.height));
        }
        addPlayer(new Player(playerXleft, playerYtop));
    }
    Player& player() {
        return *getPlayer();
    }
    bool isWon() override {
        return false;
    }
};

#endif
