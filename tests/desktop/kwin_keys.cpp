// Presses and releases keys as a keyboard of kwin's own, through its
// fake-input protocol (org_kde_kwin_fake_input), on the Wayland display that
// WAYLAND_DISPLAY names: each line read, "CODE 1" or "CODE 0", presses or
// releases the key of that Linux input code, and is answered with "sent" once
// kwin has taken it. Prints "ready" once it has the interface. kwin grants it
// without asking only when it runs with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1.
//
// Usage: kwin_keys

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <wayland-client.h>

#include "fake-input-client-protocol.h"

namespace {

// keyboard_key came with the fourth version of the interface.
constexpr std::uint32_t keyboardVersion = 4;

void announced(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t version) {
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 &&
        version >= keyboardVersion) {
        *static_cast<org_kde_kwin_fake_input**>(data) = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, keyboardVersion));
    }
}

void withdrawn(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener registryListener{announced, withdrawn};

}  // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::cerr << "kwin_keys: no Wayland display\n";
        return EXIT_FAILURE;
    }
    org_kde_kwin_fake_input* input = nullptr;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &input);
    wl_display_roundtrip(display);
    if (input == nullptr) {
        std::cerr << "kwin_keys: the compositor offers no fake keyboard\n";
        return EXIT_FAILURE;
    }
    org_kde_kwin_fake_input_authenticate(input, "blockhop tests", "keys of the desktop tests");
    wl_display_roundtrip(display);
    std::cout << "ready" << std::endl;

    std::uint32_t code = 0;
    std::uint32_t state = 0;
    while (std::cin >> code >> state) {
        org_kde_kwin_fake_input_keyboard_key(input, code, state);
        if (wl_display_roundtrip(display) < 0) {
            std::cerr << "kwin_keys: lost the Wayland display\n";
            return EXIT_FAILURE;
        }
        std::cout << "sent" << std::endl;
    }
    wl_display_disconnect(display);
    return EXIT_SUCCESS;
}
