/*
 * Gets both the par and the next move by solving the store's position anew, with no plan kept
 * between calls.
 */
#include "solver/fewest_step.h"

#include "solver/fewest_moves.h"

int FewestMovesPar(const PuzzleStore& store) { return int(SolveFewestMoves(StoredPosition(store)).size()); }

void FewestMovesStep(PuzzleStore& store, SolverPlayer& player, GameState& state, bool& finished)
{
    state.SolverUsed = true;
    const std::vector<FewestMove> plan = SolveFewestMoves(StoredPosition(store));
    finished = plan.empty();
    if (finished)
        return;
    const FewestMove& move = plan.front();
    // The pins go first, because they decide which dials the wheel drives.
    store.SetPins(move.pins);
    player.FocusDial(move.col, move.row);
    player.TurnWheel(move.col, move.row, move.hours);
}
