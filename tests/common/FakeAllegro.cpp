// Stand-ins for exactly the Allegro functions that the shell and the platform
// code call, with the library's own signatures. The library's hidden objects
// are completed here, since the test programs link no Allegro that could
// define them.

#include "FakeAllegro.hpp"

#include <cstdlib>
#include <deque>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include <gtest/gtest.h>

#include "FakeCalls.hpp"

// Holds its event source by value, so the source's address is unique to this display and
// sourceName can tell from it which object was registered.
struct ALLEGRO_DISPLAY {
    ALLEGRO_EVENT_SOURCE events;
};

struct ALLEGRO_TIMER {
    ALLEGRO_EVENT_SOURCE events;
};

// Empty, since the events wait in State; the object exists only to have an address that the calls
// below can check against liveQueue.
struct ALLEGRO_EVENT_QUEUE {};

struct ALLEGRO_BITMAP {
    int size;
};

namespace fake {

namespace {

// Everything that resetAllegro forgets, in one object, so that assigning a fresh State resets it
// all. The live display, timer and queue are kept outside it and survive a reset.
struct State {
    // One step at most; while empty it equals no step, so fails answers false for each.
    std::optional<StartupStep> failingStep;
    std::deque<Batch> batchesToCome;
    // The batch now in the queue, what is left of it. Batches move here whole from batchesToCome,
    // and only when an event is asked for.
    std::deque<ScriptedEvent> queued;
    std::set<int> heldForAllegro;
    double now = 0.0;
    std::string lastTaken;
    std::optional<int> widestDisplay;
};

// Built on first use, so no order of static initialisation between source files can matter.
State& state() {
    static State current;
    return current;
}

// The name goes into an event's label and from there into the record of calls; a key without a
// name here still shows by its number.
std::string keyName(int keycode) {
    switch (keycode) {
        case ALLEGRO_KEY_LEFT:
            return "Left";
        case ALLEGRO_KEY_RIGHT:
            return "Right";
        case ALLEGRO_KEY_UP:
            return "Up";
        case ALLEGRO_KEY_DOWN:
            return "Down";
        case ALLEGRO_KEY_ESCAPE:
            return "Escape";
        case ALLEGRO_KEY_A:
            return "A";
        default:
            return "key " + std::to_string(keycode);
    }
}

ScriptedEvent eventOf(ALLEGRO_EVENT_TYPE type, std::string label) {
    ALLEGRO_EVENT event{};
    event.type = type;
    return {event, std::move(label)};
}

// The type set by eventOf survives, because the keyboard member of the union begins with the same
// type field.
ScriptedEvent keyboardEvent(ALLEGRO_EVENT_TYPE type, int keycode, std::string label) {
    ScriptedEvent scripted = eventOf(type, std::move(label));
    scripted.event.keyboard.keycode = keycode;
    return scripted;
}

// The next event of the script. A test that runs out of events gets a failure and a close request
// on each further wait, rather than a hang.
ScriptedEvent takeEvent() {
    State& s = state();
    // A loop and not a single test, because a batch may be empty: with the batches {} and {tick},
    // the first pass leaves the queue empty and the second brings the tick.
    while (s.queued.empty()) {
        if (s.batchesToCome.empty()) {
            ADD_FAILURE() << "the shell waited for an event after the script had run out: its "
                          << "last event, " << (s.lastTaken.empty() ? "none" : s.lastTaken)
                          << ", did not end the loop";
            return closeRequest();
        }
        const Batch& next = s.batchesToCome.front();
        // Copied before the pop, which destroys the batch that next refers to.
        s.queued.assign(next.begin(), next.end());
        s.batchesToCome.pop_front();
    }
    ScriptedEvent taken = s.queued.front();
    s.queued.pop_front();
    s.lastTaken = taken.label;
    return taken;
}

// True between two batches even when more are to come: with a batch of two events it is false
// after the first is taken and true after the second, until the next wait brings in another batch.
bool batchTaken() {
    return state().queued.empty();
}

}  // namespace

void resetAllegro() {
    state() = State{};
    clearCalls();
}

void failAt(StartupStep step) {
    state().failingStep = step;
}

bool fails(StartupStep step) {
    return state().failingStep == step;
}

void refuseDisplaysWiderThan(int width) {
    state().widestDisplay = width;
}

// The limit itself is still accepted: after refuseDisplaysWiderThan(640), 640 passes and 641 is
// refused. With no limit set, nothing is refused.
bool refusesDisplayOf(int width) {
    return state().widestDisplay && width > *state().widestDisplay;
}

ALLEGRO_BITMAP* squareBitmap(int size) {
    return new ALLEGRO_BITMAP{size};
}

void holdForAllegro(std::set<int> keys) {
    state().heldForAllegro = std::move(keys);
}

bool heldForAllegro(int key) {
    return state().heldForAllegro.count(key) != 0;
}

void releaseForAllegro(int key) {
    state().heldForAllegro.erase(key);
}

void passTime(double seconds) {
    state().now += seconds;
}

double now() {
    return state().now;
}

void PrintTo(const ScriptedEvent& event, std::ostream* out) {
    *out << event.label;
}

ScriptedEvent tick() {
    return eventOf(ALLEGRO_EVENT_TIMER, "tick");
}

ScriptedEvent closeRequest() {
    return eventOf(ALLEGRO_EVENT_DISPLAY_CLOSE, "close");
}

ScriptedEvent displaySwitchOut() {
    return eventOf(ALLEGRO_EVENT_DISPLAY_SWITCH_OUT, "switch-out");
}

ScriptedEvent displaySwitchIn() {
    return eventOf(ALLEGRO_EVENT_DISPLAY_SWITCH_IN, "switch-in");
}

ScriptedEvent keyDown(int keycode) {
    return keyboardEvent(ALLEGRO_EVENT_KEY_DOWN, keycode, "down " + keyName(keycode));
}

ScriptedEvent keyUp(int keycode) {
    return keyboardEvent(ALLEGRO_EVENT_KEY_UP, keycode, "up " + keyName(keycode));
}

ScriptedEvent keyChar(int keycode, bool repeat) {
    ScriptedEvent scripted = keyboardEvent(ALLEGRO_EVENT_KEY_CHAR, keycode,
                                           "char " + keyName(keycode) + (repeat ? " repeat" : ""));
    scripted.event.keyboard.repeat = repeat;
    return scripted;
}

// Replaces whatever was left of an earlier script, including a batch already begun.
void setScript(Script script) {
    State& s = state();
    s.batchesToCome.assign(script.begin(), script.end());
    s.queued.clear();
}

}  // namespace fake

namespace {

ALLEGRO_EVENT_SOURCE keyboardEvents{};
// The object of each kind that was made last, or null once it is destroyed. The calls below
// compare the pointers they are given with these.
ALLEGRO_DISPLAY* liveDisplay = nullptr;
ALLEGRO_TIMER* liveTimer = nullptr;
ALLEGRO_EVENT_QUEUE* liveQueue = nullptr;

template <typename Object>
Object* create(const std::string& call, fake::StartupStep step, Object*& live) {
    // Recorded before the failure is decided, so that a failed attempt shows in the record too. On
    // failure the live pointer stays as it was.
    fake::recordCall(call);
    if (fake::fails(step)) {
        return nullptr;
    }
    live = new Object{};
    return live;
}

// A destroyed object must be the one the fake handed out and still holds.
template <typename Object>
void destroy(const char* call, Object* object, Object*& live) {
    fake::recordCall(call);
    EXPECT_EQ(object, live) << call << " was given an object that is not alive";
    // A wrong pointer fails the test but is not deleted, so destroying an object twice is reported
    // and does not free it twice. Null while nothing is alive matches and does nothing.
    if (object == live) {
        delete live;
        live = nullptr;
    }
}

std::string sourceName(const ALLEGRO_EVENT_SOURCE* source) {
    if (source == &keyboardEvents) {
        return "keyboard";
    }
    // The null check comes first, since a member's address may not be taken through a null
    // pointer.
    if (liveTimer != nullptr && source == &liveTimer->events) {
        return "timer";
    }
    if (liveDisplay != nullptr && source == &liveDisplay->events) {
        return "display";
    }
    return "unknown source";
}

}  // namespace

ALLEGRO_DISPLAY* fake::window() {
    return liveDisplay;
}

bool fake::isLiveDisplay(const ALLEGRO_DISPLAY* display) {
    // Without the null check, a null display would count as live whenever there is no window, as
    // both pointers are then null.
    return display != nullptr && display == liveDisplay;
}

// Allegro's al_init is a macro for this call that passes the version and atexit, so the record
// shows both arguments.
bool al_install_system(int version, int (*atexit_ptr)(void (*)(void))) {
    const char* exitHook = atexit_ptr == &std::atexit ? "atexit" : "another exit hook";
    fake::recordCall("al_install_system(" + std::to_string(version) + ", " + exitHook + ")");
    return !fake::fails(fake::StartupStep::System);
}

bool al_init_primitives_addon() {
    fake::recordCall("al_init_primitives_addon");
    return !fake::fails(fake::StartupStep::Primitives);
}

void al_set_new_display_flags(int flags) {
    fake::recordCall("al_set_new_display_flags(" + std::to_string(flags) + ")");
}

ALLEGRO_DISPLAY* al_create_display(int w, int h) {
    const std::string call =
        "al_create_display(" + std::to_string(w) + ", " + std::to_string(h) + ")";
    // The width is tested apart from the failing step, so a wide window can be refused and a
    // narrower one made in the same run.
    if (fake::refusesDisplayOf(w)) {
        fake::recordCall(call);
        return nullptr;
    }
    return create(call, fake::StartupStep::Display, liveDisplay);
}

bool al_install_keyboard() {
    fake::recordCall("al_install_keyboard");
    return !fake::fails(fake::StartupStep::Keyboard);
}

// Recorded as a rate, "1/60 s", which reads better than the period's digits.
ALLEGRO_TIMER* al_create_timer(double speed_secs) {
    std::ostringstream call;
    // The stream's six significant digits round away the error of the division, so a period of 1.0
    // / 60 shows as 60.
    call << "al_create_timer(1/" << 1.0 / speed_secs << " s)";
    return create(call.str(), fake::StartupStep::Timer, liveTimer);
}

ALLEGRO_EVENT_QUEUE* al_create_event_queue() {
    return create("al_create_event_queue", fake::StartupStep::Queue, liveQueue);
}

ALLEGRO_EVENT_SOURCE* al_get_keyboard_event_source() {
    return &keyboardEvents;
}

ALLEGRO_EVENT_SOURCE* al_get_timer_event_source(ALLEGRO_TIMER* timer) {
    return &timer->events;
}

ALLEGRO_EVENT_SOURCE* al_get_display_event_source(ALLEGRO_DISPLAY* display) {
    return &display->events;
}

// Only recorded: the scripted events are handed out whatever was registered, so a missing
// registration shows in the record alone.
void al_register_event_source(ALLEGRO_EVENT_QUEUE* queue, ALLEGRO_EVENT_SOURCE* source) {
    fake::recordCall("al_register_event_source(" + sourceName(source) + ")");
    EXPECT_EQ(queue, liveQueue) << "a source was registered with a queue that is not alive";
}

// Starts nothing that runs; ticks come from the script.
void al_start_timer(ALLEGRO_TIMER* timer) {
    fake::recordCall("al_start_timer");
    EXPECT_EQ(timer, liveTimer) << "a timer that is not alive was started";
}

// Never blocks. The "take" line sets each event among the other calls, so a test can see what the
// shell did between two events.
void al_wait_for_event(ALLEGRO_EVENT_QUEUE* queue, ALLEGRO_EVENT* ret_event) {
    EXPECT_EQ(queue, liveQueue) << "the shell waited on a queue that is not alive";
    const fake::ScriptedEvent next = fake::takeEvent();
    fake::recordCall("take " + next.label);
    *ret_event = next.event;
}

bool al_is_event_queue_empty(ALLEGRO_EVENT_QUEUE* queue) {
    EXPECT_EQ(queue, liveQueue) << "the shell looked into a queue that is not alive";
    return fake::batchTaken();
}

void al_flip_display() {
    fake::recordCall("al_flip_display");
}

void al_destroy_timer(ALLEGRO_TIMER* timer) {
    destroy("al_destroy_timer", timer, liveTimer);
}

void al_destroy_display(ALLEGRO_DISPLAY* display) {
    destroy("al_destroy_display", display, liveDisplay);
}

void al_destroy_event_queue(ALLEGRO_EVENT_QUEUE* queue) {
    destroy("al_destroy_event_queue", queue, liveQueue);
}

void al_destroy_bitmap(ALLEGRO_BITMAP* bitmap) {
    // Bitmaps are neither recorded nor tracked, and null is accepted, as delete ignores it.
    delete bitmap;
}

// Recorded with the sizes of the icons, in order; an icon that was never
// drawn shows as "no icon", where Allegro would read through a null bitmap.
void al_set_display_icons(ALLEGRO_DISPLAY* display, int num_icons, ALLEGRO_BITMAP* bitmaps[]) {
    std::string call = "al_set_display_icons(";
    call += fake::isLiveDisplay(display) ? "the window" : "another display";
    for (int i = 0; i < num_icons; ++i) {
        // Two icons of 16 and 32 pixels for the game's window give "al_set_display_icons(the
        // window, 16, 32)".
        call += ", " + (bitmaps[i] != nullptr ? std::to_string(bitmaps[i]->size) : "no icon");
    }
    fake::recordCall(call + ")");
}

// The state is read through al_key_down alone.
void al_get_keyboard_state(ALLEGRO_KEYBOARD_STATE* state) {
    *state = ALLEGRO_KEYBOARD_STATE{};
}

double al_get_time() {
    return fake::now();
}

// Answers from the keys held at the moment of asking, not when the state was fetched: a key
// released between the two calls reads as up.
bool al_key_down([[maybe_unused]] const ALLEGRO_KEYBOARD_STATE* state, int keycode) {
    return fake::heldForAllegro(keycode);
}
