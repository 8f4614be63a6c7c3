#pragma once
// The one move procedure: a turn of a corner's wheel, applied to any store. Every move of the
// game, from the keypad, a dial, the Autosolver or a test, goes through it.

#include "puzzle/game_state.h"
#include "puzzle/puzzle_store.h"

// Turns the wheel at corner (i, j) by delta hours clockwise: counts the move in
// state.MoveCount and turns every hand the store's pins couple to that wheel. Returns whether
// the puzzle is solved after it. A (i, j) that names no corner makes no move, changes nothing
// and returns false.
bool TurnWheel(PuzzleStore& store, GameState& state, int i, int j, int delta);
