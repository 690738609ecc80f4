#ifndef BLOCKHOP_WORLD_HPP
#define BLOCKHOP_WORLD_HPP

#include <vector>

#include <allegro5/allegro.h>

class Actor;

// Owns every actor handed to it and runs the frame over them in a fixed
// order. An actor handed to deleteActor is only deleted at the start of the
// next step (or when the world goes), so it is never deleted mid-frame.
class World {
public:
    World();
    // Deletes every actor the world still holds, each exactly once.
    virtual ~World();
    // A copy would delete the same actors twice.
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void draw();
    void step();
    // The world takes ownership; the actor must not be null.
    void addActor(Actor* actor);
    void deleteActor(Actor* actor);

    virtual bool isGameover() = 0;
    virtual bool isWon() = 0;

    // The sky that every world is drawn on.
    static ALLEGRO_COLOR backgroundColor();

private:
    void deleteActorsToDelete();
    static void drawBackground();

    std::vector<Actor*> actors;
    std::vector<Actor*> actorsToDelete;
};

#endif
