// An X server can refuse a request of a game that has nothing wrong with it:
// Xwayland under GNOME Shell has answered Allegro's read of a window
// property, after a window switch, with an error. Xlib's own handler of a
// refused request prints it and calls exit(), which hangs or crashes against
// Allegro's other thread as a lost display does, and ends a game that could
// have played on. The handler here keeps the refusal, naming it as Xlib
// would, and the loop writes it. A window that has gone makes every frame
// refused; the watch for a destroyed window ends the game on it first.

#include "RefusedRequests.hpp"

#include <X11/Xlib.h>
#include <array>
#include <iostream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The same error to the same request, again and again (a request of every
// frame, say), is written once.
using Refusal = std::tuple<int, int, int>;

struct Kept {
    std::mutex lock;
    std::set<Refusal> seen;
    std::vector<std::string> lines;
};

// Never destroyed: a refusal can still come, on Allegro's event thread, while
// the exit hook's al_uninstall_system closes the display. A store destroyed
// at exit would outlive that hook only while it happened to be made before
// al_init registered it; this one can be written however late. It stays
// reachable through the reference, so no leak is reported for it.
Kept& kept() {
    static Kept& refusals = *new Kept;
    return refusals;
}

// Xlib writes the number itself for an error it has no text for.
std::string errorName(Display* connection, int code) {
    std::array<char, 128> text{};
    XGetErrorText(connection, code, text.data(), static_cast<int>(text.size()));
    const std::string name(text.data());
    return name.empty() || name == std::to_string(code) ? "" : " (" + name + ")";
}

std::string refusalLine(Display* connection, const XErrorEvent& failure) {
    std::ostringstream line;
    line << "The display refused a request; playing on: X error "
         << static_cast<int>(failure.error_code) << errorName(connection, failure.error_code)
         << " on request " << static_cast<int>(failure.request_code) << '.'
         << static_cast<int>(failure.minor_code) << ", serial " << failure.serial << ", resource 0x"
         << std::hex << failure.resourceid;
    return line.str();
}

// The line is made before the lock is taken: Xlib's text of an error comes
// under a lock of Xlib's own.
int keepRefusal(Display* connection, XErrorEvent* failure) {
    const Refusal refusal{failure->error_code, failure->request_code, failure->minor_code};
    std::string line = refusalLine(connection, *failure);
    Kept& refusals = kept();
    const std::lock_guard<std::mutex> hold(refusals.lock);
    if (refusals.seen.insert(refusal).second) {
        refusals.lines.push_back(std::move(line));
    }
    return 0;
}

}  // namespace

void keepRefusedRequests() {
    {
        Kept& refusals = kept();
        const std::lock_guard<std::mutex> hold(refusals.lock);
        refusals.seen.clear();
        refusals.lines.clear();
    }
    XSetErrorHandler(keepRefusal);
}

void reportRefusedRequests() {
    std::vector<std::string> lines;
    {
        Kept& refusals = kept();
        const std::lock_guard<std::mutex> hold(refusals.lock);
        lines = std::exchange(refusals.lines, {});
    }
    for (const std::string& line : lines) {
        std::cerr << line << '\n';
    }
}
