/*
 * Keeps a box as its top left corner and a size, and answers how two boxes lie to each other. The
 * right and bottom edges are worked out from the corner, so setting either one moves the box and
 * does not stretch it. Both questions between actors pass through testBoxes to free functions on
 * bare edges, which share one test for horizontal overlap.
 */
#include "Actor.hpp"

#include <iostream>

namespace {

// How far below the other box's top edge a bottom edge may lie and still stand on it.
constexpr int landingTolerance = 10;

// Strict on both sides, so boxes that merely touch, such as 0 to 20 and 20 to 40, share no column.
bool shareAPixelColumn(int l1, int r1, int l2, int r2) {
    return r1 > l2 && r2 > l1;
}

using BoxTest = bool (*)(int l1, int r1, int t1, int b1, int l2, int r2, int t2, int b2);

bool testBoxes(BoxTest test, const Actor& box1, const Actor& box2) {
    return test(box1.getXLeft(), box1.getXRight(), box1.getYTop(), box1.getYBottom(),
                box2.getXLeft(), box2.getXRight(), box2.getYTop(), box2.getYBottom());
}

}  // namespace

Actor::Actor(int axleft, int aytop, int awidth, int aheight)
    : xleft(axleft), ytop(aytop), width(awidth), height(aheight) {
    std::cout << "construction of an actor";
}

Actor::~Actor() = default;

void Actor::setXleft(int axleft) {
    xleft = axleft;
}

int Actor::getXLeft() const {
    return xleft;
}

void Actor::setXright(int axright) {
    xleft = axright - width;
}

int Actor::getXRight() const {
    return xleft + width;
}

void Actor::setYTop(int aytop) {
    ytop = aytop;
}

int Actor::getYTop() const {
    return ytop;
}

void Actor::setYBottom(int aybottom) {
    ytop = aybottom - height;
}

int Actor::getYBottom() const {
    return ytop + height;
}

bool Actor::isIntersect(const Actor* r) const {
    return testBoxes(isRectanglesIntersect, *this, *r);
}

bool Actor::isOver(const Actor* r) const {
    return testBoxes(isRectangle1Over2, *this, *r);
}

bool isRectanglesIntersect(int l1, int r1, int t1, int b1, int l2, int r2, int t2, int b2) {
    return shareAPixelColumn(l1, r1, l2, r2) && b1 > t2 && b2 > t1;
}

bool isRectangle1Over2(int l1, int r1, [[maybe_unused]] int t1, int b1, int l2, int r2, int t2,
                       [[maybe_unused]] int b2) {
    // With t2 at 200, bottom edges from 200 to 209 count as standing, so mere contact is enough
    // here, unlike in isRectanglesIntersect.
    return shareAPixelColumn(l1, r1, l2, r2) && b1 >= t2 && b1 < t2 + landingTolerance;
}
