#include "puzzle/game_state.h"

void StartGameValues(GameState& state, uint32_t now)
{
    state.MoveCount = 0;
    state.StartTime = now;
    state.SolverUsed = false;
    state.Solved = false;
    state.LowerPhase = false;
}
