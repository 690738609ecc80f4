// Holds the keyboard as a password prompt or a screenshot tool does: with
// "hold SECONDS", grabs it, writes "held" once the server has given it, and
// lets it go after that time. Given a WINDOW too, it moves the focus there
// while it holds the keyboard, as GNOME Shell's window switcher does on X11:
// the window that had the focus hears only the focus events of a grab, which
// Allegro drops. With "probe", ends with status 0 while another client holds
// the keyboard and 1 while none does; a probe that finds the keyboard free has
// held it for that moment itself.
//
// Usage: desktop_keyboard_grab hold SECONDS [WINDOW] | probe

#include <X11/Xlib.h>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

namespace {

int grab(Display* display) {
    return XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync,
                         CurrentTime);
}

int hold(Display* display, double seconds, Window focus) {
    if (grab(display) != GrabSuccess) {
        std::cerr << "the keyboard is held by another client\n";
        return EXIT_FAILURE;
    }
    if (focus != 0) {
        XSetInputFocus(display, focus, RevertToPointerRoot, CurrentTime);
        XSync(display, False);
    }
    std::cout << "held" << std::endl;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    XUngrabKeyboard(display, CurrentTime);
    XSync(display, False);
    return EXIT_SUCCESS;
}

int probe(Display* display) {
    if (grab(display) == AlreadyGrabbed) {
        return EXIT_SUCCESS;
    }
    XUngrabKeyboard(display, CurrentTime);
    XSync(display, False);
    return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!((mode == "hold" && (argc == 3 || argc == 4)) || (mode == "probe" && argc == 2))) {
        std::cerr << "usage: desktop_keyboard_grab hold SECONDS [WINDOW] | probe\n";
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::cerr << "cannot open the display\n";
        return 2;
    }
    const Window focus = argc == 4 ? std::strtoul(argv[3], nullptr, 0) : 0;
    const int status = mode == "hold" ? hold(display, std::atof(argv[2]), focus) : probe(display);
    XCloseDisplay(display);
    return status;
}
