#ifndef BLOCKHOP_PLAYER_HPP
#define BLOCKHOP_PLAYER_HPP

#include <allegro5/allegro.h>

#include "Actor.hpp"
#include "Rectangle.hpp"

// The block the user steers. Every frame it sinks, rises along the jump arc
// while a jump is under way, and lands on whatever it stands on; it shows
// yellow in a frame that landed it and orange in any other.
class Player : public Rectangle {
public:
    // A player left falling stops here, far below the window, so that its
    // top edge can never overflow however long the lost game runs.
    static constexpr int lowestYTop = 1'000'000;
    // The player is a square block of this side.
    static constexpr int side = 32;

    Player(int axleft, int aytop);
    ~Player() override;

    void step() override;
    void interact(Actor* actor) override;

    void moveLeft();
    void moveRight();
    // Starts a jump, but only from standing and never during one.
    void jump();

    // The colour that shows the player standing.
    static ALLEGRO_COLOR standingColor();

private:
    void fall();
    void advanceJump();
    void rise();
    void land(const Actor* actor);

    // 0 while no jump is under way; from 1 to 40 how far the current jump has come.
    int jumping_state;
    // Whether a landing has happened since the last step and no jump has started since.
    bool overSomething;
};

#endif
