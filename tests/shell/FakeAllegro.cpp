// Stand-ins for exactly the Allegro functions that the shell calls, with the
// library's own signatures. The library's hidden objects are completed here,
// since the test program links no Allegro that could define them.

#include <cstdlib>
#include <sstream>
#include <string>

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include <gtest/gtest.h>

#include "Fakes.hpp"

// The source is a member so that its address tells which object it belongs to: the getter hands
// that address out and sourceName compares against it.
struct ALLEGRO_DISPLAY {
    ALLEGRO_EVENT_SOURCE events;
};

struct ALLEGRO_TIMER {
    ALLEGRO_EVENT_SOURCE events;
};

struct ALLEGRO_EVENT_QUEUE {};

namespace {

ALLEGRO_EVENT_SOURCE keyboardEvents{};
// Each pointer is set by create and nulled by destroy, so null means that no such object is alive.
ALLEGRO_DISPLAY* liveDisplay = nullptr;
ALLEGRO_TIMER* liveTimer = nullptr;
ALLEGRO_EVENT_QUEUE* liveQueue = nullptr;

template <typename Object>
Object* create(const char* call, fake::StartupStep step, Object*& live) {
    // Recorded before the failure check, so a step that fails still shows in the log. The live
    // pointer is then left as it was.
    fake::record(call);
    if (fake::fails(step)) {
        return nullptr;
    }
    live = new Object{};
    return live;
}

// A destroyed object must be the one the fake handed out and still holds.
template <typename Object>
void destroy(const char* call, Object* object, Object*& live) {
    fake::record(call);
    EXPECT_EQ(object, live) << call << " was given an object that is not alive";
    // Deletes only on a match: destroying the same object twice fails the expectation above but
    // frees nothing a second time. Null passes when nothing is alive, as deleting null does
    // nothing.
    if (object == live) {
        delete live;
        live = nullptr;
    }
}

std::string sourceName(const ALLEGRO_EVENT_SOURCE* source) {
    if (source == &keyboardEvents) {
        return "keyboard";
    }
    // The null check must come first, because there is no member address to take without a live
    // object.
    if (liveTimer != nullptr && source == &liveTimer->events) {
        return "timer";
    }
    if (liveDisplay != nullptr && source == &liveDisplay->events) {
        return "display";
    }
    return "unknown source";
}

}  // namespace

bool al_install_system(int version, int (*atexit_ptr)(void (*)(void))) {
    // The al_init macro expands to al_install_system with atexit as its second argument, so a
    // shell that uses the macro is logged with "atexit".
    const char* exitHook = atexit_ptr == &std::atexit ? "atexit" : "another exit hook";
    fake::record("al_install_system(" + std::to_string(version) + ", " + exitHook + ")");
    return !fake::fails(fake::StartupStep::System);
}

bool al_init_primitives_addon() {
    fake::record("al_init_primitives_addon");
    return !fake::fails(fake::StartupStep::Primitives);
}

void al_set_new_display_flags(int flags) {
    fake::record("al_set_new_display_flags(" + std::to_string(flags) + ")");
}

ALLEGRO_DISPLAY* al_create_display(int w, int h) {
    const std::string call =
        "al_create_display(" + std::to_string(w) + ", " + std::to_string(h) + ")";
    return create(call.c_str(), fake::StartupStep::Display, liveDisplay);
}

bool al_install_keyboard() {
    fake::record("al_install_keyboard");
    return !fake::fails(fake::StartupStep::Keyboard);
}

// Logged as a rate, "1/60 s", which reads better than the period's digits.
ALLEGRO_TIMER* al_create_timer(double speed_secs) {
    std::ostringstream call;
    // The stream's default six significant digits round the quotient, so a period of 1.0 / 60 is
    // logged as "1/60 s".
    call << "al_create_timer(1/" << 1.0 / speed_secs << " s)";
    return create(call.str().c_str(), fake::StartupStep::Timer, liveTimer);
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

void al_register_event_source(ALLEGRO_EVENT_QUEUE* queue, ALLEGRO_EVENT_SOURCE* source) {
    // A source that matches no live object is logged as "unknown source" and does not fail here;
    // only a comparison of the log reveals it.
    fake::record("al_register_event_source(" + sourceName(source) + ")");
    EXPECT_EQ(queue, liveQueue) << "a source was registered with a queue that is not alive";
}

void al_start_timer(ALLEGRO_TIMER* timer) {
    fake::record("al_start_timer");
    EXPECT_EQ(timer, liveTimer) << "a timer that is not alive was started";
}

void al_wait_for_event(ALLEGRO_EVENT_QUEUE* queue, ALLEGRO_EVENT* ret_event) {
    EXPECT_EQ(queue, liveQueue) << "the shell waited on a queue that is not alive";
    // The event comes from the script, not from the queue object, which holds nothing, so this
    // returns at once instead of blocking.
    const fake::ScriptedEvent next = fake::takeEvent();
    fake::record("take " + next.label);
    *ret_event = next.event;
}

bool al_is_event_queue_empty(ALLEGRO_EVENT_QUEUE* queue) {
    EXPECT_EQ(queue, liveQueue) << "the shell looked into a queue that is not alive";
    // True once the current batch is used up. The query is not recorded, so the log does not show
    // how often the shell asks.
    return fake::batchTaken();
}

void al_flip_display() {
    fake::record("al_flip_display");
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

namespace fake {

bool isLiveDisplay(const ALLEGRO_DISPLAY* display) {
    // Without the null check, a null display would count as live whenever none exists.
    return display != nullptr && display == liveDisplay;
}

}  // namespace fake
