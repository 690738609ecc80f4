// An arrow that is up on the keyboard could stay down for the game, and the
// player walked on by itself, whenever the keyboard changed hands without the
// game hearing of it. While another client holds the keyboard (a window
// switcher, a desktop menu, a password prompt), X gives it every key, and the
// focus events of that hold are ones Allegro drops; a desktop that moves the
// focus during its hold (GNOME Shell's Alt+Tab on X11) leaves the game no
// event at all once the focus has gone. Xwayland clears its key state when the
// compositor's own UI takes the keyboard (GNOME's overview, a switcher
// cancelled) and tells no X client. After any change of focus, moreover,
// Allegro took the first press of the key it had last seen go down, and never
// seen go up, for a repeat, and sent no key-down: the press was lost. The cure
// is the release that never came. While Allegro holds an arrow, a connection
// of the game's own asks the server which keys are down, at once when the
// focus comes back and otherwise at a bounded rate; the window is sent the
// release of each arrow that Allegro believes down and the keyboard does not,
// and Allegro takes it as any release, forgetting that key's last press too.
// The focus events and key presses come on the game's watching connection.

#include "KeyboardFocus.hpp"

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>
#include <xcb/xproto.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_x.h>

#include "WatchingConnection.hpp"

namespace {

struct Arrow {
    KeySym symbol;
    int allegroKey;
};

constexpr std::array<Arrow, 4> arrows{{{XK_Up, ALLEGRO_KEY_UP},
                                       {XK_Down, ALLEGRO_KEY_DOWN},
                                       {XK_Left, ALLEGRO_KEY_LEFT},
                                       {XK_Right, ALLEGRO_KEY_RIGHT}}};

// One bit for each arrow, in the order of `arrows`.
using Arrows = std::bitset<arrows.size()>;

// While an arrow is held, the keyboard is asked at most this often: a
// release missed is mended within a tenth of a second, at ten small requests
// a second on the wire.
constexpr double secondsBetweenQuestions = 0.1;

// A question about the keys that is out to the server. Xlib could only wait
// for the answer, and over ssh -X that wait is the link's round trip, every
// frame it came in; XCB, which carries Xlib's requests on the same
// connection, sends the question and takes its answer on a later pass, once
// it is there. The answer may describe the keyboard as it was before a fresh
// press: only an arrow that Allegro held when the question went out, and that
// has not been pressed since, may be released on it.
struct Question {
    unsigned int sequence;
    Arrows heldWhenAsked;
    Arrows pressedSince;
};

Display* watching = nullptr;
Window window = 0;
// The X key code of each arrow, 0 for one the keyboard lacks.
std::array<KeyCode, arrows.size()> arrowCodes{};
std::optional<Question> question;
double lastAsked = -std::numeric_limits<double>::infinity();
// The focus came back after the last question went out; the next is asked at once.
bool focusCameBack = false;

Arrows heldForAllegro() {
    ALLEGRO_KEYBOARD_STATE held;
    al_get_keyboard_state(&held);
    Arrows down;
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        down[i] = arrowCodes[i] != 0 && al_key_down(&held, arrows[i].allegroKey);
    }
    return down;
}

void notePress(KeyCode code) {
    if (!question) {
        return;
    }
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        if (arrowCodes[i] == code) {
            question->pressedSince[i] = true;
        }
    }
}

void takeKeyboardEvent(const XEvent& event) {
    if (event.type == FocusIn) {
        focusCameBack = true;
    } else if (event.type == KeyPress) {
        notePress(static_cast<KeyCode>(event.xkey.keycode));
    }
}

// KEYS holds one bit for each X key code.
bool downOnKeyboard(const std::uint8_t* keys, KeyCode code) {
    constexpr int bitsPerEntry = 8;
    return ((keys[code / bitsPerEntry] >> (code % bitsPerEntry)) & 1U) != 0;
}

void sendRelease(KeyCode code) {
    XEvent release{};
    release.xkey.type = KeyRelease;
    release.xkey.display = watching;
    release.xkey.window = window;
    release.xkey.time = CurrentTime;
    release.xkey.same_screen = True;
    release.xkey.keycode = code;
    XSendEvent(watching, window, False, KeyReleaseMask, &release);
}

void releaseArrowsUpOn(const std::uint8_t* keys) {
    const Arrows held = heldForAllegro() & question->heldWhenAsked & ~question->pressedSince;
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        if (held[i] && !downOnKeyboard(keys, arrowCodes[i])) {
            sendRelease(arrowCodes[i]);
        }
    }
    XFlush(watching);
}

// A connection gone wrong answers with nothing, and nothing is released.
void takeAnswer() {
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (xcb_poll_for_reply(XGetXCBConnection(watching), question->sequence, &reply, &error) == 0) {
        return;
    }
    std::free(error);
    // Every press that reached this connection before the answer counts.
    takeWatchedEvents();
    if (reply != nullptr) {
        releaseArrowsUpOn(static_cast<const xcb_query_keymap_reply_t*>(reply)->keys);
        std::free(reply);
    }
    question.reset();
}

void askWhenDue() {
    const Arrows held = heldForAllegro();
    if (held.none()) {
        focusCameBack = false;
        return;
    }
    const double now = al_get_time();
    if (!focusCameBack && now - lastAsked < secondsBetweenQuestions) {
        return;
    }
    xcb_connection_t* connection = XGetXCBConnection(watching);
    question = Question{xcb_query_keymap(connection).sequence, held, {}};
    xcb_flush(connection);
    lastAsked = now;
    focusCameBack = false;
}

}  // namespace

void watchKeyboardFocus(ALLEGRO_DISPLAY* display) {
    // The key presses come here too, so that an answer older than a press
    // releases nothing of it.
    watching = watchWindow(display, FocusChangeMask | KeyPressMask, takeKeyboardEvent);
    if (watching == nullptr) {
        return;
    }
    window = al_get_x_window_id(display);
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        arrowCodes[i] = XKeysymToKeycode(watching, arrows[i].symbol);
    }
}

void replayMissedKeyReleases() {
    if (watching == nullptr) {
        return;
    }
    if (question) {
        takeAnswer();
    }
    if (!question) {
        askWhenDue();
    }
}

void stopWatchingKeyboardFocus() {
    if (watching != nullptr) {
        stopWatchingWindow(takeKeyboardEvent);
        watching = nullptr;
    }
    question.reset();
    lastAsked = -std::numeric_limits<double>::infinity();
    focusCameBack = false;
}
