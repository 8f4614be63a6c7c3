#include "puzzle/game_state.h"

#include "puzzle/position.h"

#include <algorithm>
#include <cstdint>

namespace zentu {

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

namespace {
// Whether `text` is a positive decimal number too large for 32 bits: TextToInt reads it as 0.
bool IsPositiveOverflow(std::string_view text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    text.remove_prefix(first);
    if (text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
    const size_t digits = text.find_first_not_of('0');
    return digits != std::string_view::npos && text.size() - digits >= 10 && TextToInt(text) == 0;
}
}  // namespace

int32_t RestoredTime(std::string_view text)
{
    if (IsPositiveOverflow(text)) return INT32_MAX;
    return std::max(TextToInt(text), int32_t(0));
}

int16_t RestoredMoveCount(int32_t stored) { return int16_t(std::clamp(stored, int32_t(0), int32_t(INT16_MAX))); }

}  // namespace zentu
