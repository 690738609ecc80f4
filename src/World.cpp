#include "World.hpp"

#include <algorithm>

#include <allegro5/allegro.h>

#include "Actor.hpp"

World::World() = default;

World::~World() {
    while (!actors.empty()) {
        deleteActor(actors.front());
    }
    deleteActorsToDelete();
}

// All steps come before any interaction, so every interaction of a frame sees
// the positions that frame's steps produced.
void World::step() {
    deleteActorsToDelete();
    for (Actor* actor : actors) {
        actor->step();
    }
    for (Actor* a : actors) {
        for (Actor* b : actors) {
            if (a != b) {
                a->interact(b);
            }
        }
    }
}

// Later actors paint over earlier ones.
void World::draw() {
    drawBackground();
    for (Actor* actor : actors) {
        actor->draw();
    }
}

void World::addActor(Actor* actor) {
    actors.push_back(actor);
}

void World::deleteActor(Actor* actor) {
    actors.erase(std::remove(actors.begin(), actors.end(), actor), actors.end());
    actorsToDelete.push_back(actor);
}

void World::deleteActorsToDelete() {
    while (!actorsToDelete.empty()) {
        Actor* actor = actorsToDelete.back();
        actorsToDelete.pop_back();
        delete actor;
    }
}

ALLEGRO_COLOR World::backgroundColor() {
    return al_map_rgb(128, 192, 255);
}

void World::drawBackground() {
    al_clear_to_color(backgroundColor());
}
