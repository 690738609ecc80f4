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

    // A plain block's colour, the platforms' green.
    static ALLEGRO_COLOR plainColor();

    // Public so that the player can show in its own colour whether it stands.
    ALLEGRO_COLOR color;
};

// How every block shows: the box from (xleft, ytop) to (xright, ybottom)
// filled in color inside a black outline on its edges. Free of any actor, so
// that a picture of blocks needs none.
void drawBlock(int xleft, int ytop, int xright, int ybottom, ALLEGRO_COLOR color);

#endif
