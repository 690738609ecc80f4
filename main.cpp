// blockhop: a 640 x 480 window in which a block falls, lands on four
// platforms and jumps. The shell below starts Allegro, runs the event loop
// and tears everything down again.

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <iterator>

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include "DisplayLoss.hpp"
#include "DisplayScale.hpp"
#include "KeyboardFocus.hpp"
#include "MyWorld.hpp"
#include "PendingFrames.hpp"
#include "PlatformerWorld.hpp"
#include "RefusedRequests.hpp"
#include "SoftwareRenderer.hpp"
#include "WatchingConnection.hpp"
#include "WindowClass.hpp"
#include "WindowIcon.hpp"

enum MYKEYS { KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT };

bool programFinished = false;
ALLEGRO_EVENT_QUEUE* event_queue = nullptr;
ALLEGRO_TIMER* timer = nullptr;
ALLEGRO_DISPLAY* display = nullptr;
// The held-key table: an entry is true while its arrow key is down.
bool key[4] = {false, false, false, false};
PlatformerWorld* world = nullptr;

[[noreturn]] void errorMessageShow(const char* message) {
    std::cout << message;
    std::exit(EXIT_FAILURE);
}

namespace {

constexpr int screenWidth = 640;
constexpr int screenHeight = 480;
constexpr double framesPerSecond = 60.0;

// The entry of the held-key table for an arrow key, or null for any other key.
bool* heldKeyEntry(int keycode) {
    switch (keycode) {
        case ALLEGRO_KEY_UP:
            return &key[KEY_UP];
        case ALLEGRO_KEY_DOWN:
            return &key[KEY_DOWN];
        case ALLEGRO_KEY_LEFT:
            return &key[KEY_LEFT];
        case ALLEGRO_KEY_RIGHT:
            return &key[KEY_RIGHT];
        default:
            return nullptr;
    }
}

void setHeldKey(int keycode, bool held) {
    if (bool* entry = heldKeyEntry(keycode)) {
        *entry = held;
    }
}

// A key released while another window has the keyboard focus sends no key-up,
// so an arrow held when the focus goes would walk the player on by itself.
void releaseHeldKeys() {
    std::fill(std::begin(key), std::end(key), false);
}

// The first test that holds decides. A lost game is only noticed on an event
// that is neither a tick nor a close request, so frames go on until then.
void dispatch(const ALLEGRO_EVENT& event, bool& redraw) {
    if (event.type == ALLEGRO_EVENT_TIMER) {
        redraw = true;
    } else if (event.type == ALLEGRO_EVENT_DISPLAY_CLOSE || world->isGameover()) {
        programFinished = true;
    } else if (event.type == ALLEGRO_EVENT_DISPLAY_SWITCH_OUT) {
        releaseHeldKeys();
    } else if (event.type == ALLEGRO_EVENT_KEY_DOWN) {
        if (event.keyboard.keycode == ALLEGRO_KEY_ESCAPE) {
            programFinished = true;
        } else {
            setHeldKey(event.keyboard.keycode, true);
        }
    } else if (event.type == ALLEGRO_EVENT_KEY_UP) {
        setHeldKey(event.keyboard.keycode, false);
    }
}

void runFrame() {
    world->step();
    startScaledFrame();
    world->draw();
    finishScaledFrame();
    al_flip_display();
}

// Whatever stops the level from being built, memory running out above all,
// ends the start-up like any other failure of it.
PlatformerWorld* createWorld() {
    try {
        return new MyWorld;
    } catch (...) {
        errorMessageShow("Failed to create world");
    }
}

}  // namespace

void init() {
    askSoftwareRendererForNoThreads();
    watchForLostDisplay();
    keepRefusedRequests();
    if (!al_init()) {
        errorMessageShow("Failed to initialize allegro");
    }
    // Allegro 5.2 refuses to draw primitives before this has run.
    if (!al_init_primitives_addon()) {
        errorMessageShow("Failed to initialize primitives addon");
    }
    al_set_new_display_flags(ALLEGRO_WINDOWED);
    display = createScaledDisplay(screenWidth, screenHeight);
    if (display == nullptr) {
        errorMessageShow("Failed to create display");
    }
    watchForDestroyedWindow(display);
    if (!al_install_keyboard()) {
        errorMessageShow("Failed to install keyboard");
    }
    watchKeyboardFocus(display);
    setWindowClass(display);
    setWindowIcon(display);
    timer = al_create_timer(1.0 / framesPerSecond);
    if (timer == nullptr) {
        errorMessageShow("Failed to create timer");
    }
    event_queue = al_create_event_queue();
    if (event_queue == nullptr) {
        errorMessageShow("Failed to create event queue");
    }
    al_register_event_source(event_queue, al_get_keyboard_event_source());
    al_register_event_source(event_queue, al_get_timer_event_source(timer));
    al_register_event_source(event_queue, al_get_display_event_source(display));
    programFinished = false;
    world = createWorld();
}

// Commands go out once per event, not once per frame, so a held arrow moves
// the player on every tick and on every other event as well.
void user_input([[maybe_unused]] ALLEGRO_EVENT event) {
    if (key[KEY_LEFT]) {
        world->playerMoveLeft();
    }
    if (key[KEY_RIGHT]) {
        world->playerMoveRight();
    }
    if (key[KEY_UP]) {
        world->playerJump();
    }
}

void game_loop() {
    bool redraw = true;
    al_start_timer(timer);
    while (!programFinished) {
        takeWatchedEvents();
        reportRefusedRequests();
        replayMissedKeyReleases();
        ALLEGRO_EVENT event;
        al_wait_for_event(event_queue, &event);
        dispatch(event, redraw);
        user_input(event);
        // Ticks that queued up behind other events merge into one frame.
        if (redraw && al_is_event_queue_empty(event_queue)) {
            redraw = false;
            runFrame();
        }
    }
}

void shutdown() {
    delete world;
    if (timer != nullptr) {
        al_destroy_timer(timer);
    }
    if (display != nullptr) {
        stopWatchingKeyboardFocus();
        stopWatchingForDestroyedWindow();
        sendPendingFrames();
        stopScaledFrames();
        al_destroy_display(display);
    }
    if (event_queue != nullptr) {
        al_destroy_event_queue(event_queue);
    }
}

int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
    init();
    game_loop();
    shutdown();
    return 0;
}
