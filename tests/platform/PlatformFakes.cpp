/*
 * Holds the state behind the fakes in one record that the functions here set, use up or report. A
 * test first calls reset, then says what the server, the keyboard or the memory for icons will do,
 * and reads back what came of it. Watched events wait in one queue and leave in the order they
 * came. A question about the keyboard is numbered when asked, settled later as given or failed,
 * and looked up by its number, so a test decides how long an answer takes.
 */
#include "PlatformFakes.hpp"

#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <allegro5/allegro.h>

namespace fake {

namespace {

struct State {
    IOErrorHandler ioErrorHandler = nullptr;
    std::function<void(const Refusal&)> callFailedRequestHandler;
    // Empty means that icons never run out, which differs from zero, where none is left.
    std::optional<int> iconsLeft;
    std::set<int> iconSizesRunningOut;
    bool drawingContextCurrent = false;
    int framesBuffered = 0;
    int framesHandled = 0;
    int eventsForDrawing = 0;
    bool connectionsRefused = false;
    std::deque<WatchedEvent> events;
    // Settled questions stay here until reset, because a question's number is its place in this
    // list.
    std::vector<KeyboardAnswer> keyboardQuestions;
    std::set<int> heldOnKeyboard;
    std::set<int> keysLacking;
    std::optional<std::string> rootResources;
    bool picturesRefused = false;
};

// Built on first use and shared by all callers, so whatever a test leaves in it lasts until the
// next reset.
State& state() {
    static State current;
    return current;
}

}  // namespace

void reset() {
    resetAllegro();
    // Assigning a fresh record also starts the question numbers at 1 again and ends the life of
    // what rootResources and answerTo handed out.
    state() = State{};
}

IOErrorHandler replaceIOErrorHandler(IOErrorHandler handler) {
    return std::exchange(state().ioErrorHandler, handler);
}

// The game's handler is given no display: it has nothing to ask of a lost one.
void loseDisplay() {
    // With no handler installed the process still ends, just as when the handler returns.
    if (IOErrorHandler handler = state().ioErrorHandler) {
        handler(nullptr);
    }
    std::exit(EXIT_FAILURE);
}

void keepFailedRequestHandler(std::function<void(const Refusal&)> callHandler) {
    state().callFailedRequestHandler = std::move(callHandler);
}

void refuseRequest(const Refusal& refusal) {
    // An empty function is skipped, and unlike loseDisplay this returns to its caller.
    if (const std::function<void(const Refusal&)>& callHandler = state().callFailedRequestHandler) {
        callHandler(refusal);
    }
}

void runOutOfIconsAfter(int count) {
    state().iconsLeft = count;
}

bool takeIcon() {
    // A reference, so that the count taken down below is the one kept: after runOutOfIconsAfter(2)
    // the calls give true, true, then false from there on.
    std::optional<int>& left = state().iconsLeft;
    if (!left) {
        return true;
    }
    if (*left == 0) {
        return false;
    }
    --*left;
    return true;
}

void runOutOfIconOfSize(int size) {
    state().iconSizesRunningOut.insert(size);
}

bool iconOfSizeRunsOut(int size) {
    return state().iconSizesRunningOut.count(size) != 0;
}

void makeDrawingContextCurrent() {
    state().drawingContextCurrent = true;
}

bool drawingContextCurrent() {
    return state().drawingContextCurrent;
}

void drawFrame() {
    ++state().framesBuffered;
}

void eventArrivesForDrawing() {
    ++state().eventsForDrawing;
}

int framesHandledByServer() {
    return state().framesHandled;
}

int eventsWaitingForDrawing() {
    return state().eventsForDrawing;
}

void syncDrawing(bool discardEvents) {
    State& s = state();
    // Emptying the buffer as it is counted keeps a frame from being handled twice: with 2
    // buffered, the first call adds 2 and a second adds 0.
    s.framesHandled += std::exchange(s.framesBuffered, 0);
    if (discardEvents) {
        s.eventsForDrawing = 0;
    }
}

void refuseConnections() {
    state().connectionsRefused = true;
}

bool connectionsRefused() {
    return state().connectionsRefused;
}

void queueFocusEvents(std::vector<FocusEvent> events) {
    for (const FocusEvent& event : events) {
        // Key code 0 marks an event that is no key press; a key press in turn carries no focus
        // event.
        state().events.push_back({event, 0});
    }
}

void queueKeyPresses(std::vector<int> keyCodes) {
    for (const int keyCode : keyCodes) {
        state().events.push_back({std::nullopt, keyCode});
    }
}

void queueDestroyNotify(unsigned long window) {
    state().events.push_back({std::nullopt, 0, window});
}

std::size_t eventsWaiting() {
    return state().events.size();
}

WatchedEvent takeEvent() {
    // The queue must not be empty, so eventsWaiting comes first. The event is copied because
    // pop_front destroys the original.
    const WatchedEvent event = state().events.front();
    state().events.pop_front();
    return event;
}

unsigned int askAboutKeyboard() {
    state().keyboardQuestions.push_back({Answer::Waiting, {}});
    // The size after adding is the number, so the first question is 1 and 0 never stands for one.
    return static_cast<unsigned int>(state().keyboardQuestions.size());
}

namespace {

void settleKeyboardQuestions(Answer answer) {
    for (KeyboardAnswer& question : state().keyboardQuestions) {
        if (question.answer == Answer::Waiting) {
            // The keys are copied as they are held now, so a later holdOnKeyboard leaves this
            // answer as it was; a failed one carries no keys.
            question = {answer, answer == Answer::Given ? state().heldOnKeyboard : std::set<int>{}};
        }
    }
}

}  // namespace

void answerKeyboardQuestions() {
    settleKeyboardQuestions(Answer::Given);
}

void failKeyboardQuestions() {
    settleKeyboardQuestions(Answer::Failed);
}

const KeyboardAnswer& answerTo(unsigned int question) {
    // Number 1 is at index 0. Number 0 wraps round to a huge index, which at() refuses by
    // throwing.
    return state().keyboardQuestions.at(question - 1);
}

void holdOnKeyboard(std::set<int> keyCodes) {
    state().heldOnKeyboard = std::move(keyCodes);
}

const std::set<int>& heldOnKeyboard() {
    return state().heldOnKeyboard;
}

std::string keyCodeName(int keyCode) {
    const std::map<int, std::string> arrowNames{
        {upKeyCode, "Up"}, {downKeyCode, "Down"}, {leftKeyCode, "Left"}, {rightKeyCode, "Right"}};
    const auto arrow = arrowNames.find(keyCode);
    return arrow != arrowNames.end() ? arrow->second : "key code " + std::to_string(keyCode);
}

void lackKey(int keyCode) {
    state().keysLacking.insert(keyCode);
}

bool keyboardLacks(int keyCode) {
    return state().keysLacking.count(keyCode) != 0;
}

void putRootResources(std::string resources) {
    state().rootResources = std::move(resources);
}

const char* rootResources() {
    const std::optional<std::string>& resources = state().rootResources;
    // Null tells resources never put from resources put as an empty string.
    return resources ? resources->c_str() : nullptr;
}

void refusePictures() {
    state().picturesRefused = true;
}

bool picturesRefused() {
    return state().picturesRefused;
}

int allegroKeyOf(int keyCode) {
    const std::map<int, int> allegroKeys{{upKeyCode, ALLEGRO_KEY_UP},
                                         {downKeyCode, ALLEGRO_KEY_DOWN},
                                         {leftKeyCode, ALLEGRO_KEY_LEFT},
                                         {rightKeyCode, ALLEGRO_KEY_RIGHT}};
    const auto arrow = allegroKeys.find(keyCode);
    // Allegro numbers its keys from 1, so 0 can mean that the key code is no arrow's.
    return arrow != allegroKeys.end() ? arrow->second : 0;
}

}  // namespace fake
