// The members of the world classes that the shell reaches, recording what the
// shell asks of its world instead of running a level.

#include <new>

#include "MyWorld.hpp"
#include "PlatformerWorld.hpp"
#include "ShellFakes.hpp"
#include "World.hpp"

World::World() = default;

World::~World() = default;

void World::step() {
    fake::recordCall("step");
}

void World::draw() {
    fake::recordCall("draw");
}

PlatformerWorld::PlatformerWorld() : player(nullptr) {}

PlatformerWorld::~PlatformerWorld() = default;

void PlatformerWorld::playerMoveLeft() {
    fake::recordCall("playerMoveLeft");
}

void PlatformerWorld::playerMoveRight() {
    fake::recordCall("playerMoveRight");
}

void PlatformerWorld::playerJump() {
    fake::recordCall("playerJump");
}

bool PlatformerWorld::isGameover() {
    fake::recordCall("isGameover");
    return fake::answerGameoverQuery();
}

MyWorld::MyWorld() {
    fake::recordCall("MyWorld()");
    if (fake::fails(fake::StartupStep::World)) {
        throw std::bad_alloc();
    }
    fake::countWorldBuilt();
}

// Logged here rather than in the bases: it runs only if the shell deletes its
// world through the virtual destructor.
MyWorld::~MyWorld() {
    fake::recordCall("~MyWorld()");
}

bool MyWorld::isWon() {
    fake::recordCall("isWon");
    return false;
}
