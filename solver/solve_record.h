#pragma once
// What happened in a solved game, as its history entry keeps it (puzzle/statistics.h): the
// playing time and the moves as the solved dialog shows them, the par of the position the game
// began from, and who solved it. The par comes from the exact solver, so the record lives here.

#include "puzzle/game.h"
#include "puzzle/statistics.h"

#include <string>

namespace zentu {

// The record of the game just solved, its clock read at `now`; `when` is the local date and time.
SolveEntry SolveRecord(const Game& game, uint32_t now, std::string when);

}  // namespace zentu
