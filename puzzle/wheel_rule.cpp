#include "puzzle/wheel_rule.h"

namespace zentu {

bool PinUp(const PinStates& pins, int i, int j)
{
    if (j < 0)
        return i < 0 ? pins.topLeft : pins.topRight;
    return i < 0 ? pins.bottomLeft : pins.bottomRight;
}

std::vector<Rotation> WheelTurnRotations(int i, int j, const PinStates& pins)
{
    const bool isCorner = (i == -1 || i == 1) && (j == -1 || j == 1);
    if (!isCorner)
        return {};

    // s: the turned corner's pin; a, b, c: the pins of the corner along its row, diagonally
    // opposite and along its column. A pin in the same state as s adds its block.
    const bool s = PinUp(pins, i, j);
    const bool a = PinUp(pins, i, -j) == s;
    const bool b = PinUp(pins, -i, -j) == s;
    const bool c = PinUp(pins, -i, j) == s;
    const Face f = s ? Face::Upper : Face::Lower;

    std::vector<Rotation> rotations{
        {i, j, Face::Upper}, {i, 0, f}, {0, 0, f}, {0, j, f},
    };
    if (a)
        rotations.push_back({i, -j, Face::Upper});
    if (a || b)
        rotations.push_back({0, -j, f});
    if (b)
        rotations.push_back({-i, -j, Face::Upper});
    if (b || c)
        rotations.push_back({-i, 0, f});
    if (c)
        rotations.push_back({-i, j, Face::Upper});
    return rotations;
}

int16_t AddHours(int16_t hour, int delta)
{
    // Both remainders lie in -11..11, so the sum cannot overflow whatever delta is.
    return int16_t((hour % 12 + delta % 12 + 24) % 12);
}

int16_t NextMoveCount(int16_t moves)
{
    return moves == INT16_MAX ? moves : int16_t(moves + 1);
}

DialHands StoredHands(bool corner, DialHands requested, bool presetMode, bool showUpper,
                      bool showLower)
{
    if (!corner)
        return requested;
    const bool lowerLeads = presetMode && showLower && !showUpper;
    const int16_t hour = lowerLeads ? requested.lower : requested.upper;
    return {hour, hour};
}

DialHands RotatedHands(bool corner, DialHands current, Face face, int delta)
{
    if (corner) {
        const int16_t hour = AddHours(face == Face::Upper ? current.upper : current.lower, delta);
        return {hour, hour};
    }
    if (face == Face::Upper)
        current.upper = AddHours(current.upper, delta);
    else
        current.lower = AddHours(current.lower, delta);
    return current;
}

}  // namespace zentu
