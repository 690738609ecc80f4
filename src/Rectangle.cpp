#include "Rectangle.hpp"

#include <allegro5/allegro_primitives.h>

namespace {

constexpr float outlineThickness = 3.0F;

}  // namespace

Rectangle::Rectangle(int axleft, int aytop, int awidth, int aheight)
    : Actor(axleft, aytop, awidth, aheight), color(al_map_rgb(64, 192, 64)) {}

Rectangle::~Rectangle() = default;

void Rectangle::draw() {
    const auto x1 = static_cast<float>(getXLeft());
    const auto y1 = static_cast<float>(getYTop());
    const auto x2 = static_cast<float>(getXRight());
    const auto y2 = static_cast<float>(getYBottom());
    al_draw_filled_rectangle(x1, y1, x2, y2, color);
    al_draw_rectangle(x1, y1, x2, y2, al_map_rgb(0, 0, 0), outlineThickness);
}

void Rectangle::step() {}

void Rectangle::interact([[maybe_unused]] Actor* actor) {}
