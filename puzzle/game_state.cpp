#include "puzzle/game_state.h"

#include <algorithm>
#include <cstdint>

void StartGameValues(GameState& state, uint32_t now)
{
    state.MoveCount = 0;
    state.StartTime = now;
    state.SolverUsed = false;
    state.Solved = false;
}

int32_t ElapsedTime(uint32_t start, uint32_t now)
{
    const uint32_t elapsed = now - start;  // modulo 2^32, so a wrap of the count costs nothing
    return elapsed > uint32_t(INT32_MAX) ? INT32_MAX : int32_t(elapsed);
}

int32_t RestoredTime(int32_t stored) { return std::max(stored, int32_t(0)); }

int16_t RestoredMoveCount(int32_t stored) { return int16_t(std::clamp(stored, int32_t(0), int32_t(INT16_MAX))); }
