#ifndef BLOCKHOP_MY_WORLD_HPP
#define BLOCKHOP_MY_WORLD_HPP

#include "PlatformerWorld.hpp"

// The level: four platforms, then the player above the first one. The player
// comes last so that it steps last and is drawn over the platforms.
class MyWorld : public PlatformerWorld {
public:
    MyWorld();
    ~MyWorld() override;

    // The level has no goal.
    bool isWon() override;
};

#endif
