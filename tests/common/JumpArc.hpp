#ifndef BLOCKHOP_JUMP_ARC_HPP
#define BLOCKHOP_JUMP_ARC_HPP

#include <array>

// The jump arc as the tests expect to find it, stated here rather than read
// from the game: the move of each frame after a successful jump command,
// negative up, row by row. Frames 1 to 39 never land the player; from frame
// 40 on it falls 3 a frame, and may land.
struct ArcRow {
    int lastFrame;
    int move;
};
constexpr std::array<ArcRow, 11> jumpArc{{{2, -7},
                                          {6, -6},
                                          {10, -5},
                                          {14, -4},
                                          {18, -3},
                                          {22, -2},
                                          {26, -1},
                                          {30, 0},
                                          {34, 1},
                                          {38, 2},
                                          {39, 3}}};
constexpr int lastArcFrame = 39;
constexpr int fallPerFrame = 3;

// The move in the given frame after the take-off, counting from 1.
constexpr int arcMove(int frame) {
    for (const ArcRow& row : jumpArc) {
        if (frame <= row.lastFrame) {
            return row.move;
        }
    }
    return fallPerFrame;
}

// The height of the bottom edge above the take-off level after the given
// frame, as long as nothing has landed the player.
constexpr int arcRise(int frame) {
    int rise = 0;
    for (int f = 1; f <= frame; ++f) {
        rise -= arcMove(f);
    }
    return rise;
}

static_assert(arcRise(26) == 98 && arcRise(30) == 98, "the peak is held from frame 26 to 30");
static_assert(arcRise(40) == 80, "the arc ends 80 above the take-off");

#endif
