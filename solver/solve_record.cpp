/*
 * Solves the position the game started from, since the current one, already solved, would give par
 * 0.
 */
#include "solver/solve_record.h"

#include "solver/fewest_moves.h"

namespace zentu {

SolveEntry SolveRecord(const Game& game, uint32_t now, std::string when)
{
    const int par = int(SolveFewestMoves(game.StartPosition()).size());
    return {std::move(when), ElapsedTime(game.State().StartTime, now), game.State().MoveCount, par, game.MovedBy()};
}

}  // namespace zentu
