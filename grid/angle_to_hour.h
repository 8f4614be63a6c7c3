#pragma once
// Which hour a pointer on a dial points at, from its offset to the dial's centre.

#include <cstdint>

namespace zentu {

// The hour 0..11 whose direction is nearest to the direction of (dx, dy) from the centre (y
// grows downward, so (0, -1) is twelve o'clock and (1, 0) three o'clock). The centre itself
// gives 3. Only the four diagonals lie half-way between two hours; they give up-right 1,
// down-right 5, down-left 8 and up-left 11 (the angle clockwise from three o'clock, taken in
// -90..270 degrees, rounds away from zero).
int16_t AngleToHour(int32_t dx, int32_t dy);

}  // namespace zentu
