// What one frame of blockhop costs inside the process: the level's step and
// picture, the growth of the interaction phase with the number of actors,
// the two box tests that the player's landing is built on, and the frame in a
// window on an X server, at the display's scale and the bare-Allegro way.

#include <cstdlib>
#include <string>

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include <benchmark/benchmark.h>

#include "Actor.hpp"
#include "CoutCapture.hpp"
#include "DisplayScale.hpp"
#include "MyWorld.hpp"
#include "PlatformerWorld.hpp"
#include "Player.hpp"
#include "Rectangle.hpp"
#include "SoftwareRenderer.hpp"

namespace {

// Every actor announces its construction on std::cout; the worlds here are
// built inside a CoutCapture so that the announcements stay out of the tables.

// A world of plain blocks and one player standing on the first of them, so
// that every frame is alike: the player sinks and lands back.
class BlockWorld : public PlatformerWorld {
public:
    explicit BlockWorld(int blocks) {
        for (int i = 0; i < blocks; ++i) {
            addActor(new Rectangle(40 * (i % 16), 200 + 2 * (i / 16), 32, 16));
        }
        addPlayer(new Player(0, 200 - 32));
    }

    bool isWon() override {
        return false;
    }
};

// The renderer of the windows below draws on the game's thread, as the game
// asks it to.
void startAllegro() {
    static const bool started = [] {
        askSoftwareRendererForNoThreads();
        return al_install_system(ALLEGRO_VERSION_INT, nullptr) && al_init_primitives_addon();
    }();
    static_cast<void>(started);
}

// The frame's picture goes to a memory bitmap, so no window is needed.
void drawIntoMemory() {
    static ALLEGRO_BITMAP* canvas = [] {
        startAllegro();
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        return al_create_bitmap(640, 480);
    }();
    al_set_target_bitmap(canvas);
}

void BM_LevelFrame(benchmark::State& state) {
    drawIntoMemory();
    const CoutCapture announcements;
    MyWorld world;
    for (auto _ : state) {
        world.step();
        world.draw();
    }
}
BENCHMARK(BM_LevelFrame);

void BM_LevelStep(benchmark::State& state) {
    const CoutCapture announcements;
    MyWorld world;
    for (auto _ : state) {
        world.step();
    }
}
BENCHMARK(BM_LevelStep);

// Every ordered pair of distinct actors interacts, so the step grows with the
// square of the number of actors; per_interaction is the step's time divided
// by the number of interactions it makes.
void BM_BlockWorldStep(benchmark::State& state) {
    const auto actors = state.range(0) + 1;
    const CoutCapture announcements;
    BlockWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        world.step();
    }
    const auto interactions = static_cast<double>(actors * (actors - 1));
    state.counters["interactions"] = interactions;
    state.counters["per_interaction"] = benchmark::Counter(
        interactions, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(actors);
}
BENCHMARK(BM_BlockWorldStep)->RangeMultiplier(4)->Range(4, 1024)->Complexity(benchmark::oNSquared);

using BoxTest = bool (*)(int, int, int, int, int, int, int, int);

// Two boxes as left, right, top and bottom edges.
struct BoxPair {
    int l1, r1, t1, b1;
    int l2, r2, t2, b2;
};

// The boxes are reloaded from memory on every call, so that the compiler
// cannot fold the test into a constant.
void BM_BoxTest(benchmark::State& state, BoxTest test, BoxPair boxes) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(boxes);
        benchmark::DoNotOptimize(
            test(boxes.l1, boxes.r1, boxes.t1, boxes.b1, boxes.l2, boxes.r2, boxes.t2, boxes.b2));
    }
}
BENCHMARK_CAPTURE(BM_BoxTest, intersect_overlapping, isRectanglesIntersect,
                  BoxPair{100, 132, 180, 212, 50, 250, 200, 230});
BENCHMARK_CAPTURE(BM_BoxTest, intersect_apart, isRectanglesIntersect,
                  BoxPair{300, 332, 100, 132, 50, 250, 200, 230});
BENCHMARK_CAPTURE(BM_BoxTest, over_standing, isRectangle1Over2,
                  BoxPair{100, 132, 168, 200, 50, 250, 200, 230});
BENCHMARK_CAPTURE(BM_BoxTest, over_beside, isRectangle1Over2,
                  BoxPair{300, 332, 168, 200, 50, 250, 200, 230});

// The window rows need an X server, named by DISPLAY.
void startWindows() {
    startAllegro();
    al_set_new_display_flags(ALLEGRO_WINDOWED);
}

bool skippedWithoutWindow(benchmark::State& state, const ALLEGRO_DISPLAY* window) {
    if (window == nullptr) {
        state.SkipWithError("no window: the window rows need an X server");
    }
    return window == nullptr;
}

// A frame as the game shows it in its window at the display's scale n: the
// step, the world's picture, at n > 1 drawn into a bitmap and then whole into
// the window n times as large, and the flip.
void BM_WindowFrame(benchmark::State& state) {
    startWindows();
    const std::string scale = std::to_string(state.range(0));
    setenv("BLOCKHOP_SCALE", scale.c_str(), 1);
    ALLEGRO_DISPLAY* window = createScaledDisplay(640, 480);
    unsetenv("BLOCKHOP_SCALE");
    if (skippedWithoutWindow(state, window)) {
        return;
    }
    {
        const CoutCapture announcements;
        MyWorld world;
        for (auto _ : state) {
            world.step();
            startScaledFrame();
            world.draw();
            finishScaledFrame();
            al_flip_display();
        }
    }
    stopScaledFrames();
    al_destroy_display(window);
}
BENCHMARK(BM_WindowFrame)->Arg(1)->Arg(2);

// The world drawn n times as large under a scale transform straight into the
// window: cheaper than the game's scaled frame, but its outlines land a pixel
// off, so this row shows what the exact picture costs, not a way to draw it.
void BM_WindowFrameTransformed(benchmark::State& state) {
    const auto scale = static_cast<int>(state.range(0));
    startWindows();
    ALLEGRO_DISPLAY* window = al_create_display(640 * scale, 480 * scale);
    if (skippedWithoutWindow(state, window)) {
        return;
    }
    ALLEGRO_TRANSFORM transform;
    al_identity_transform(&transform);
    al_scale_transform(&transform, static_cast<float>(scale), static_cast<float>(scale));
    al_use_transform(&transform);
    {
        const CoutCapture announcements;
        MyWorld world;
        for (auto _ : state) {
            world.step();
            world.draw();
            al_flip_display();
        }
    }
    al_destroy_display(window);
}
BENCHMARK(BM_WindowFrameTransformed)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
