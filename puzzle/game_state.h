#pragma once
// The values of the game in progress and the program-wide view, in one place. The main window
// owns the program's one GameState; the solving procedure, the tool dialogs and the dials read
// and change that one directly, and a test or a benchmark may hold one of its own beside a
// PuzzleBoard.

#include <cstdint>

struct GameState {
    // The game in progress.
    int16_t MoveCount = 0;        // moves made, 0..32767
    uint32_t StartTime = 0;       // tick count at the game's start
    bool SolverUsed = false;      // the Autosolver worked on this game
    bool Solved = false;          // the solved puzzle has been reported for this game
    bool LowerPhase = false;      // the Autosolver works on the lower hands
    double SolverProgress = 0.0;  // the Autosolver's progress, percent

    // The view, for the whole program.
    bool ShowUpper = true;   // the upper hands are shown
    bool ShowLower = true;   // the lower hands are shown
    bool PresetMode = false; // any hand of any dial may be set by dragging
};

// The per-game values of a game that starts now: no moves, not solved, the Autosolver not used.
void StartGameValues(GameState& state, uint32_t now);

// The playing time from tick count `start` to `now` in milliseconds: never negative, right
// across the wrap of the 32-bit tick count, and 2147483647 for anything longer.
int32_t ElapsedTime(uint32_t start, uint32_t now);

// Values read back from a saved game, brought into their ranges: a time 0..2147483647 ms and a
// move count 0..32767.
int32_t RestoredTime(int32_t stored);
int16_t RestoredMoveCount(int32_t stored);
