#include "Fakes.hpp"

#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include <allegro5/allegro.h>

#include <gtest/gtest.h>

namespace fake {

namespace {

struct State {
    Log log;
    std::optional<StartupStep> failingStep;
    std::deque<Batch> batchesToCome;
    std::deque<ScriptedEvent> queued;
    int gameoverQueries = 0;
    std::optional<int> lostFromQuery;
    int worldsBuilt = 0;
    bool lostDisplayWatched = false;
};

State& state() {
    static State current;
    return current;
}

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

ScriptedEvent keyboardEvent(ALLEGRO_EVENT_TYPE type, int keycode, std::string label) {
    ScriptedEvent scripted = eventOf(type, std::move(label));
    scripted.event.keyboard.keycode = keycode;
    return scripted;
}

}  // namespace

void reset() {
    state() = State{};
}

void record(std::string entry) {
    state().log.push_back(std::move(entry));
}

const Log& log() {
    return state().log;
}

void clearLog() {
    state().log.clear();
}

void failAt(StartupStep step) {
    state().failingStep = step;
}

bool fails(StartupStep step) {
    return state().failingStep == step;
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

void setScript(Script script) {
    State& s = state();
    s.batchesToCome.assign(script.begin(), script.end());
    s.queued.clear();
}

ScriptedEvent takeEvent() {
    State& s = state();
    while (s.queued.empty()) {
        if (s.batchesToCome.empty()) {
            ADD_FAILURE() << "the shell waited for an event after the script had run out";
            return closeRequest();
        }
        const Batch& next = s.batchesToCome.front();
        s.queued.assign(next.begin(), next.end());
        s.batchesToCome.pop_front();
    }
    ScriptedEvent taken = s.queued.front();
    s.queued.pop_front();
    return taken;
}

bool batchTaken() {
    return state().queued.empty();
}

void loseGameAt(int query) {
    state().lostFromQuery = query;
}

bool answerGameoverQuery() {
    State& s = state();
    const int query = s.gameoverQueries++;
    return s.lostFromQuery && query >= *s.lostFromQuery;
}

void countWorldBuilt() {
    ++state().worldsBuilt;
}

int worldsBuilt() {
    return state().worldsBuilt;
}

void noteLostDisplayWatched() {
    state().lostDisplayWatched = true;
}

bool lostDisplayWatched() {
    return state().lostDisplayWatched;
}

}  // namespace fake
