#ifndef BLOCKHOP_ACTOR_HPP
#define BLOCKHOP_ACTOR_HPP

// Everything that lives in a world: a box in window pixels (origin top-left,
// y growing downwards) and the three calls the world makes on it every frame.
// The right and bottom edges are derived from the size, so every move keeps
// the box's size.
class Actor {
public:
    Actor(int axleft, int aytop, int awidth, int aheight);
    virtual ~Actor();

    virtual void draw() = 0;
    virtual void step() = 0;
    virtual void interact(Actor* actor) = 0;

    void setXleft(int axleft);
    int getXLeft() const;
    void setXright(int axright);
    int getXRight() const;
    void setYTop(int aytop);
    int getYTop() const;
    void setYBottom(int aybottom);
    int getYBottom() const;

    bool isIntersect(const Actor* r) const;
    // True when this actor stands on r: see isRectangle1Over2.
    bool isOver(const Actor* r) const;

private:
    int xleft;
    int ytop;
    int width;
    int height;
};

// True when the two boxes share at least one pixel; touching edges do not count.
bool isRectanglesIntersect(int l1, int r1, int t1, int b1, int l2, int r2, int t2, int b2);

// True when box 1 stands on box 2: they share a pixel column and box 1's
// bottom edge lies in the landing band, from box 2's top edge down to 9 pixels
// below it. Box 1's top and box 2's bottom play no part.
bool isRectangle1Over2(int l1, int r1, int t1, int b1, int l2, int r2, int t2, int b2);

#endif
