#pragma once
// The values of the game in progress and the program-wide view, in one place. Game
// (puzzle/game.h) owns the program's one GameState and is the only one to change it; a test or
// a benchmark may hold one of its own beside a PuzzleBoard.

#include <cstdint>
#include <string_view>

namespace zentu {

struct GameState {
    // The game in progress.
    int16_t MoveCount = 0;        // moves made, 0..32767
    uint32_t StartTime = 0;       // tick count at the game's start
    bool SolverUsed = false;      // a solver worked on this game
    bool Solved = false;          // the solved puzzle has been reported for this game

    // The view, for the whole program.
    bool ShowUpper = true;   // the upper hands are shown
    bool ShowLower = true;   // the lower hands are shown
    bool PresetMode = false; // any hand of any dial may be set by dragging
};

// The per-game values of a game that starts now: no moves, not solved, no solver used.
void StartGameValues(GameState& state, uint32_t now);

// The playing time from tick count `start` to `now` in milliseconds: never negative, right
// across the wrap of the 32-bit tick count, and 2147483647 for anything longer.
int32_t ElapsedTime(uint32_t start, uint32_t now);

// Values read back from a saved game, brought into their ranges: a time 0..2147483647 ms and a
// move count 0..32767. A time is read from its decimal text, so that one beyond 32 bits keeps
// the longest time rather than reading as none.
int32_t RestoredTime(std::string_view text);
int16_t RestoredMoveCount(int32_t stored);

}  // namespace zentu
