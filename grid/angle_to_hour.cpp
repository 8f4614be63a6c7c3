#include "grid/angle_to_hour.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace zentu {

int16_t AngleToHour(int32_t dx, int32_t dy)
{
    // An exact tie cannot be left to floating point: depending on how the last bit of the
    // angle falls, a plain evaluation settles the up-left diagonal at 10. The boundaries between
    // hours lie at odd multiples of 15 degrees, and only the diagonals among them have a
    // rational tangent, so no other integer point is a tie. For offsets up to 65535 in size,
    // far more than a dial or a screen holds, the nearest of the other points stays about 1e-10
    // of an hour off a boundary, well beyond double precision.
    if (dx != 0 && std::abs(int64_t(dx)) == std::abs(int64_t(dy))) {
        if (dx > 0)
            return dy < 0 ? 1 : 5;
        return dy < 0 ? 11 : 8;
    }

    // The angle clockwise from three o'clock, in -pi/2 .. 3pi/2.
    constexpr double pi = std::numbers::pi;
    double phi = 0.0;
    if (dx != 0)
        phi = std::atan(double(dy) / double(dx)) + (dx < 0 ? pi : 0.0);
    else if (dy != 0)
        phi = dy > 0 ? pi / 2 : -pi / 2;

    // Halves round away from zero; h lies in -3..9, so h + 3 is 0..12 and 12 is twelve o'clock.
    const long h = std::lround(phi * 6.0 / pi);
    return int16_t((h + 3) % 12);
}

}  // namespace zentu
