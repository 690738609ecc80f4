/*
 * Draws an actor as a filled block with a black outline, in a colour that starts as plainColor and
 * that a derived class may change before draw reads it. A plain block does nothing in step or
 * interact, so it stays where it was put.
 */
#include "Rectangle.hpp"

#include <allegro5/allegro_primitives.h>

namespace {

constexpr float outlineThickness = 3.0F;

}  // namespace

Rectangle::Rectangle(int axleft, int aytop, int awidth, int aheight)
    : Actor(axleft, aytop, awidth, aheight), color(plainColor()) {}

Rectangle::~Rectangle() = default;

ALLEGRO_COLOR Rectangle::plainColor() {
    return al_map_rgb(64, 192, 64);
}

void Rectangle::draw() {
    drawBlock(getXLeft(), getYTop(), getXRight(), getYBottom(), color);
}

void Rectangle::step() {}

void Rectangle::interact([[maybe_unused]] Actor* actor) {}

void drawBlock(int xleft, int ytop, int xright, int ybottom, ALLEGRO_COLOR color) {
    const auto x1 = static_cast<float>(xleft);
    const auto y1 = static_cast<float>(ytop);
    const auto x2 = static_cast<float>(xright);
    const auto y2 = static_cast<float>(ybottom);
    al_draw_filled_rectangle(x1, y1, x2, y2, color);
    // Comes after the fill, which would otherwise cover the inner half of the line.
    al_draw_rectangle(x1, y1, x2, y2, al_map_rgb(0, 0, 0), outlineThickness);
}
