#pragma once
// The Fewest Moves run of the Autosolver: each tick plans afresh from the position on the store
// (so the player may stop it, move and go on) and plays the first move of an optimal solution.

#include "puzzle/game_state.h"
#include "puzzle/puzzle_store.h"
#include "solver/solve_plan.h"

// The least number of moves that solves the store's position.
int FewestMovesPar(const PuzzleStore& store);

// One tick: unless the position is solved, sets the pins of the first move of an optimal
// solution, gives its corner dial the focus and turns that wheel, marking the game as played
// by the Autosolver. finished is true when there was nothing left to do (no move made).
void FewestMovesStep(PuzzleStore& store, SolverPlayer& player, GameState& state, bool& finished);
