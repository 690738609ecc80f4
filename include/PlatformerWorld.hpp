#ifndef BLOCKHOP_PLATFORMER_WORLD_HPP
#define BLOCKHOP_PLATFORMER_WORLD_HPP

#include "World.hpp"

class Player;

// A world with one player, which the shell steers through the three player
// commands. The player is one of the world's actors and is deleted as one.
class PlatformerWorld : public World {
public:
    PlatformerWorld();
    ~PlatformerWorld() override;

    // Without a player the commands do nothing.
    void playerMoveLeft();
    void playerMoveRight();
    void playerJump();
    // Lost once the player has dropped below the window; never lost without a player.
    bool isGameover() override;

protected:
    void addPlayer(Player* aplayer);
    Player* getPlayer();

private:
    Player* player;
};

#endif
