// A window the size of the game's that names, one a line, the focus events
// Allegro delivers to it ("switch out", "switch in"), so that a test can see
// which events a focus change brings a display. It ends on a close request.

#include <cstdio>

#include <allegro5/allegro.h>

int main() {
    if (!al_init()) {
        return 1;
    }
    ALLEGRO_DISPLAY* display = al_create_display(640, 480);
    ALLEGRO_EVENT_QUEUE* queue = al_create_event_queue();
    if (display == nullptr || queue == nullptr) {
        return 1;
    }
    al_register_event_source(queue, al_get_display_event_source(display));
    al_clear_to_color(al_map_rgb(128, 192, 255));
    al_flip_display();
    ALLEGRO_EVENT event;
    do {
        al_wait_for_event(queue, &event);
        if (event.type == ALLEGRO_EVENT_DISPLAY_SWITCH_OUT) {
            std::puts("switch out");
        } else if (event.type == ALLEGRO_EVENT_DISPLAY_SWITCH_IN) {
            std::puts("switch in");
        }
        std::fflush(stdout);
    } while (event.type != ALLEGRO_EVENT_DISPLAY_CLOSE);
    al_destroy_event_queue(queue);
    al_destroy_display(display);
    return 0;
}
