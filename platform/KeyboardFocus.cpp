// While another client holds the keyboard (a window switcher, a desktop menu,
// a password prompt), X gives it every key, and the focus events of that hold
// are ones Allegro drops: an arrow released meanwhile stayed down for the
// game, and the player walked on by itself. After any change of focus,
// moreover, Allegro took the first press of the key it had last seen go down,
// and never seen go up, for a repeat, and sent no key-down: the press was
// lost. The cure is the release that never came. A connection of the game's
// own watches the window's focus, and each time the focus comes back, the
// keyboard is asked once which arrows are down; the window is sent the
// release of each arrow that Allegro believes down and the keyboard does not,
// and Allegro takes it as any release, forgetting that key's last press too.

#include "KeyboardFocus.hpp"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <array>
#include <cstddef>

#include <allegro5/allegro.h>
#include <allegro5/allegro_x.h>

namespace {

struct Arrow {
    KeySym symbol;
    int allegroKey;
};

constexpr std::array<Arrow, 4> arrows{{{XK_Up, ALLEGRO_KEY_UP},
                                       {XK_Down, ALLEGRO_KEY_DOWN},
                                       {XK_Left, ALLEGRO_KEY_LEFT},
                                       {XK_Right, ALLEGRO_KEY_RIGHT}}};

// The key map of XQueryKeymap: one bit for each X key code.
using KeyMap = std::array<char, 32>;

Display* watching = nullptr;
Window window = 0;
// The X key code of each arrow, 0 for one the keyboard lacks.
std::array<KeyCode, arrows.size()> arrowCodes{};

// Takes every focus event there is, without waiting for more.
bool focusCameBack() {
    bool cameBack = false;
    while (XPending(watching) > 0) {
        XEvent event;
        XNextEvent(watching, &event);
        cameBack = cameBack || event.type == FocusIn;
    }
    return cameBack;
}

bool downOnKeyboard(const KeyMap& keys, KeyCode code) {
    constexpr int bitsPerEntry = 8;
    return ((static_cast<unsigned char>(keys[code / bitsPerEntry]) >> (code % bitsPerEntry)) &
            1U) != 0;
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

}  // namespace

void watchKeyboardFocus(ALLEGRO_DISPLAY* display) {
    watching = XOpenDisplay(nullptr);
    if (watching == nullptr) {
        return;
    }
    window = al_get_x_window_id(display);
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        arrowCodes[i] = XKeysymToKeycode(watching, arrows[i].symbol);
    }
    XSelectInput(watching, window, FocusChangeMask);
    XFlush(watching);
}

void replayMissedKeyReleases() {
    if (watching == nullptr || !focusCameBack()) {
        return;
    }
    KeyMap keys{};
    XQueryKeymap(watching, keys.data());
    ALLEGRO_KEYBOARD_STATE held;
    al_get_keyboard_state(&held);
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        const KeyCode code = arrowCodes[i];
        if (code != 0 && al_key_down(&held, arrows[i].allegroKey) && !downOnKeyboard(keys, code)) {
            sendRelease(code);
        }
    }
    XFlush(watching);
}

void stopWatchingKeyboardFocus() {
    if (watching != nullptr) {
        XCloseDisplay(watching);
        watching = nullptr;
    }
}
