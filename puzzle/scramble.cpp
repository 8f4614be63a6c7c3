#include "puzzle/scramble.h"

PositionHands Scramble(const std::function<int(int)>& randomBelow)
{
    PositionHands scramble{};
    for (auto& dial : scramble)
        for (int16_t& hour : dial) hour = int16_t(randomBelow(11));
    return scramble;
}
