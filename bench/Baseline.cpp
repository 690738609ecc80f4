// What blockhop's picture costs with nothing else around it: bare Allegro
// drawing the same window (sky, four outlined platforms, the standing block)
// on the same 60 Hz timer, with the same blocking loop that draws only once
// the queue is empty. It has no world, no actors and no game rules, so the
// game's process costs are judged against it. With BLOCKHOP_SCALE set to a
// whole number n it draws the same picture n times as large, pixel for pixel,
// into a window n times as large, the way an Allegro program scales a fixed
// picture: into a bitmap of the picture's size, drawn whole and scaled. Under
// a scale transform instead, Allegro's outlines land a pixel off, so that
// would be another picture.

#include <cstdlib>

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

namespace {

struct Box {
    float x1;
    float y1;
    float x2;
    float y2;
};

constexpr Box platforms[] = {
    {50, 200, 250, 230},
    {150, 250, 450, 280},
    {100, 330, 400, 360},
    {40, 400, 540, 430},
};
// Where the game's block comes to rest, standing on the first platform.
constexpr Box block = {100, 168, 132, 200};

void drawBox(const Box& box, ALLEGRO_COLOR fill) {
    al_draw_filled_rectangle(box.x1, box.y1, box.x2, box.y2, fill);
    al_draw_rectangle(box.x1, box.y1, box.x2, box.y2, al_map_rgb(0, 0, 0), 3.0F);
}

void drawPicture() {
    al_clear_to_color(al_map_rgb(128, 192, 255));
    for (const Box& platform : platforms) {
        drawBox(platform, al_map_rgb(64, 192, 64));
    }
    drawBox(block, al_map_rgb(255, 255, 0));
}

int scaleSetByHand() {
    const char* setting = std::getenv("BLOCKHOP_SCALE");
    const int scale = setting != nullptr ? std::atoi(setting) : 1;
    return scale >= 1 ? scale : 1;
}

// Null at scale 1, where the picture is drawn straight into the window.
ALLEGRO_BITMAP* createPicture(int scale) {
    return scale > 1 ? al_create_bitmap(640, 480) : nullptr;
}

void drawFrame(ALLEGRO_DISPLAY* display, ALLEGRO_BITMAP* picture, int scale) {
    if (picture == nullptr) {
        drawPicture();
        return;
    }
    al_set_target_bitmap(picture);
    drawPicture();
    al_set_target_backbuffer(display);
    al_draw_scaled_bitmap(picture, 0.0F, 0.0F, 640.0F, 480.0F, 0.0F, 0.0F,
                          640.0F * static_cast<float>(scale), 480.0F * static_cast<float>(scale),
                          0);
}

bool endsTheLoop(const ALLEGRO_EVENT& event) {
    return event.type == ALLEGRO_EVENT_DISPLAY_CLOSE ||
           (event.type == ALLEGRO_EVENT_KEY_DOWN && event.keyboard.keycode == ALLEGRO_KEY_ESCAPE);
}

}  // namespace

int main() {
    if (!al_init() || !al_init_primitives_addon()) {
        return 1;
    }
    al_set_new_display_flags(ALLEGRO_WINDOWED);
    // The same order of start-up as the game's.
    const int scale = scaleSetByHand();
    ALLEGRO_DISPLAY* display = al_create_display(640 * scale, 480 * scale);
    if (display == nullptr || !al_install_keyboard()) {
        return 1;
    }
    ALLEGRO_BITMAP* picture = createPicture(scale);
    ALLEGRO_TIMER* timer = al_create_timer(1.0 / 60.0);
    ALLEGRO_EVENT_QUEUE* queue = al_create_event_queue();
    if (timer == nullptr || queue == nullptr || (scale > 1 && picture == nullptr)) {
        return 1;
    }
    al_register_event_source(queue, al_get_keyboard_event_source());
    al_register_event_source(queue, al_get_timer_event_source(timer));
    al_register_event_source(queue, al_get_display_event_source(display));

    bool redraw = true;
    bool finished = false;
    al_start_timer(timer);
    while (!finished) {
        ALLEGRO_EVENT event;
        al_wait_for_event(queue, &event);
        if (event.type == ALLEGRO_EVENT_TIMER) {
            redraw = true;
        }
        finished = endsTheLoop(event);
        if (redraw && al_is_event_queue_empty(queue)) {
            redraw = false;
            drawFrame(display, picture, scale);
            al_flip_display();
        }
    }

    al_destroy_timer(timer);
    if (picture != nullptr) {
        al_destroy_bitmap(picture);
    }
    al_destroy_display(display);
    al_destroy_event_queue(queue);
    return 0;
}
