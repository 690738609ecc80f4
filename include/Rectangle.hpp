#ifndef BLOCKHOP_RECTANGLE_HPP
#define BLOCKHOP_RECTANGLE_HPP

#include <allegro5/allegro.h>

#include "Actor.hpp"

// A block: a box filled in its colour with a black outline. A plain block
// never moves and ignores everything around it; the level's platforms are
// plain blocks, and the player is a block that steps and interacts.
class Rectangle : public Actor {
public:
    Rectangle(int axleft, int aytop, int awidth, int aheight);
    ~Rectangle() override;

    void draw() override;
    void step() override;
    void interact(Actor* actor) override;

    // Public so that the player can show in its own colour whether it stands.
    ALLEGRO_COLOR color;
};

#endif
