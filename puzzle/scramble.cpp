#include "puzzle/scramble.h"

namespace zentu {

PositionHands Scramble(const std::function<int(int)>& randomBelow)
{
    PositionHands scramble{};
    for (auto& dial : scramble)
        for (int16_t& hour : dial) hour = int16_t(randomBelow(11));
    return scramble;
}

}  // namespace zentu
