// blockhop: a 640 x 480 window in which a block falls, lands on four
// platforms and jumps. The shell below starts Allegro, runs the event loop
// and tears everything down again.

#include <X11/Xlib.h>
#include <algorithm>
#include <array>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <mutex>
#include <string>

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include "MyWorld.hpp"
#include "PlatformerWorld.hpp"
#include "Player.hpp"
#include "Rectangle.hpp"
#include "World.hpp"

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

// The game's icon, size pixels square: the player standing on a platform
// against the sky. A memory bitmap that the caller destroys, or null when
// there is no memory for it.
ALLEGRO_BITMAP* createIcon(int size);

namespace {

constexpr int screenWidth = 640;
constexpr int screenHeight = 480;
constexpr double framesPerSecond = 60.0;

// The icon is a close-up of the level, iconView of its pixels square: the
// player standing on a platform that reaches below the view, with sky all
// round. Every edge lies 2 pixels past a multiple of 4, so that even the
// 16-pixel icon, a quarter of the view, shows each outline a pixel wide.
constexpr int iconView = 64;
constexpr int iconPlayerXleft = 14;
constexpr int iconPlatformXleft = 6;
constexpr int iconPlatformXright = 58;
constexpr int iconPlatformYtop = 46;
constexpr int iconPlatformYbottom = 78;
// Desktops ask a window for its icon at these sizes most.
constexpr std::array<int, 4> windowIconSizes{16, 32, 48, 64};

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
    world->draw();
    al_flip_display();
}

// Where no GPU driver is present, Mesa's software renderer (llvmpipe) draws
// the picture, and by default it keeps a pool of one thread per core busy
// with it. For one 640 x 480 picture the pool costs more than the drawing:
// drawing on the thread that asks takes less than half the CPU, with every
// pixel the same. Only that renderer reads the variable, so a hardware driver
// is untouched, and a value the user has set is kept. It is set before the
// library starts, while the process still has one thread, since setenv is
// not safe beside a thread that may read the environment, and the renderer
// reads it when the display is created.
void askSoftwareRendererForNoThreads() {
    setenv("LP_NUM_THREADS", "0", 0);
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

// Ends the game at once with status 1, keeping what it has written, and says
// why in one line. Allegro holds two connections to the server, used on two
// threads, so two calls can come together: the first keeps the lock until the
// process is gone.
[[noreturn]] void endAtOnce(const std::string& why) {
    static std::mutex ending;
    ending.lock();
    std::cout.flush();
    std::cerr << why << '\n';
    std::_Exit(EXIT_FAILURE);
}

// When the X server goes away under the game (a logout, a dropped ssh -X
// link, a restarted XWayland), Xlib's own handler calls exit() on Allegro's
// event thread, and the exit handlers and library destructors that this runs
// hang or crash against the main thread, which is still drawing.
[[noreturn]] int endWithLostDisplay(Display* /*connection*/) {
    endAtOnce("Lost the connection to the display");
}

// A compositor that dies destroys the game's window before its X server
// closes the connection, so a request on the window can fail just before the
// loss itself, on either thread. Xlib's own handler of a failed request calls
// exit() too, with the same hang; this one ends the game at once as well,
// naming the failure as Xlib would.
[[noreturn]] int endWithFailedRequest(Display* /*connection*/, XErrorEvent* failure) {
    endAtOnce("The display refused a request: X error " + std::to_string(failure->error_code) +
              " on request " + std::to_string(failure->request_code) + "." +
              std::to_string(failure->minor_code));
}

// A write to a connection that the server has closed raises SIGPIPE, which
// kills the game unflushed when it comes before Xlib has seen the loss (one
// thread draws while the other still reads the events queued before it).
// Ignored, it makes the write fail, and Xlib calls the handler.
void watchForLostDisplay() {
    static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
    XSetIOErrorHandler(endWithLostDisplay);
    XSetErrorHandler(endWithFailedRequest);
}

// Task bars and window switchers show the icon that the window carries,
// which X leaves empty unless the program sets one. The game plays as well
// without it, so a shortage of memory for it is no start-up failure.
void setWindowIcon() {
    std::array<ALLEGRO_BITMAP*, windowIconSizes.size()> icons{};
    bool drawn = true;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        icons[i] = createIcon(windowIconSizes[i]);
        drawn = drawn && icons[i] != nullptr;
    }
    if (drawn) {
        al_set_display_icons(display, static_cast<int>(icons.size()), icons.data());
    }
    for (ALLEGRO_BITMAP* icon : icons) {
        if (icon != nullptr) {
            al_destroy_bitmap(icon);
        }
    }
}

}  // namespace

// Drawn by the game's own drawing calls, scaled from the level's pixels, and
// in memory, so that it needs no display. The build draws the installed
// icons with it as well, so the window's icon and the menu's are one picture.
ALLEGRO_BITMAP* createIcon(int size) {
    const int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* icon = al_create_bitmap(size, size);
    al_set_new_bitmap_flags(flags);
    if (icon == nullptr) {
        return nullptr;
    }
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    al_set_target_bitmap(icon);
    ALLEGRO_TRANSFORM scale;
    al_identity_transform(&scale);
    const float factor = static_cast<float>(size) / iconView;
    al_scale_transform(&scale, factor, factor);
    al_use_transform(&scale);
    World::drawBackground();
    drawBlock(iconPlatformXleft, iconPlatformYtop, iconPlatformXright, iconPlatformYbottom,
              Rectangle::plainColor());
    drawBlock(iconPlayerXleft, iconPlatformYtop - Player::side, iconPlayerXleft + Player::side,
              iconPlatformYtop, Player::standingColor());
    al_set_target_bitmap(previous);
    return icon;
}

void init() {
    askSoftwareRendererForNoThreads();
    if (!al_init()) {
        errorMessageShow("Failed to initialize allegro");
    }
    // Allegro 5.2 refuses to draw primitives before this has run.
    if (!al_init_primitives_addon()) {
        errorMessageShow("Failed to initialize primitives addon");
    }
    al_set_new_display_flags(ALLEGRO_WINDOWED);
    display = al_create_display(screenWidth, screenHeight);
    if (display == nullptr) {
        errorMessageShow("Failed to create display");
    }
    watchForLostDisplay();
    if (!al_install_keyboard()) {
        errorMessageShow("Failed to install keyboard");
    }
    setWindowIcon();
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
