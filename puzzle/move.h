#pragma once
// The one move procedure: a turn of a corner's wheel, applied to any store. Every move of the
// game goes through it, by way of Game::Play (puzzle/game.h); tests, benchmarks and fuzzers also
// call it on a bare board.

#include "puzzle/game_state.h"
#include "puzzle/puzzle_store.h"

namespace zentu {

// A move as data, as a solver proposes it: the pins to set first, the corner (col, row in
// {-1, +1}) whose wheel turns, and the hours it turns clockwise, 1..11.
struct WheelMove {
    PinStates pins;
    int col;
    int row;
    int delta;
    friend constexpr bool operator==(const WheelMove&, const WheelMove&) = default;
};

// What one wheel turn did: how many dials it turned (0 when nothing moved) and whether every
// hand is at twelve after it.
struct TurnResult {
    int dialsTurned = 0;
    bool solved = false;
};

// Turns the wheel at corner (i, j) by delta hours clockwise: counts the move in
// state.MoveCount and turns every hand the store's pins couple to that wheel. A (i, j) that
// names no corner makes no move and changes nothing. The hands it gives a corner dial are
// always equal, so the corner rule has nothing to settle here.
TurnResult TurnWheel(PuzzleStore& store, GameState& state, int i, int j, int delta);

}  // namespace zentu
