#pragma once
// The wheel-turn table written out as data, shared by the test of the rule on a plain board and
// the test of the same rule through the main window's dials and pins: for each wheel the block
// of its own pin, and the dials each other pin adds when it is in the same state as the turned
// corner's pin. Pins are indexed top-left, top-right, bottom-left, bottom-right; dials are
// named 7CR (C the column, R the row, each 1..3 from the top-left), as the controls number them.

#include "puzzle/wheel_rule.h"

#include <QString>
#include <QtTest>
#include <array>
#include <set>
#include <vector>

namespace wheel_table {

struct Wheel {
    int i;
    int j;
    int ownPin;
    std::vector<int> always;
    std::array<std::vector<int>, 4> addedByPin;
};

inline const std::array<Wheel, 4> Wheels{{
    {-1, -1, 0, {711, 721, 712, 722}, {{{}, {731, 732}, {713, 723}, {733, 732, 723}}}},
    {1, -1, 1, {731, 721, 732, 722}, {{{711, 712}, {}, {713, 712, 723}, {733, 723}}}},
    {-1, 1, 2, {713, 712, 723, 722}, {{{711, 721}, {731, 721, 732}, {}, {733, 732}}}},
    {1, 1, 3, {733, 732, 723, 722}, {{{711, 721, 712}, {731, 721}, {713, 712}, {}}}},
}};

constexpr int DialNumber(int col, int row) { return 700 + 10 * (col + 2) + (row + 2); }

inline zentu::PinStates PinsFromMask(int mask)
{
    return {bool(mask & 1), bool(mask & 2), bool(mask & 4), bool(mask & 8)};
}

inline QString PinName(int mask)
{
    QString name;
    for (int p = 0; p < 4; ++p)
        name += (mask >> p & 1) ? u'U' : u'D';
    return name;
}

// The 64 cases, every wheel under every pin setting, as the columns "wheel" (an index into
// Wheels) and "pinMask".
inline void AddTableRows()
{
    QTest::addColumn<int>("wheel");
    QTest::addColumn<int>("pinMask");
    for (int w = 0; w < 4; ++w)
        for (int mask = 0; mask < 16; ++mask)
            QTest::addRow("wheel %d pins %s", zentu::KeypadDigit(Wheels[w].i, Wheels[w].j),
                          qPrintable(PinName(mask)))
                << w << mask;
}

// The dials a turn of `wheel` moves under the pins of `mask`.
inline std::set<int> MovedDials(const Wheel& wheel, int mask)
{
    const bool ownUp = mask >> wheel.ownPin & 1;
    std::set<int> moved(wheel.always.begin(), wheel.always.end());
    for (int p = 0; p < 4; ++p)
        if (bool(mask >> p & 1) == ownUp)
            moved.insert(wheel.addedByPin[p].begin(), wheel.addedByPin[p].end());
    return moved;
}

// The face the turn moves on the edge and centre dials.
inline zentu::Face TurnedFace(const Wheel& wheel, int mask)
{
    return (mask >> wheel.ownPin & 1) ? zentu::Face::Upper : zentu::Face::Lower;
}

// Whether the hands of dial (col, row) after a turn by delta are those `before` turned as the
// table says, the corners both hands, the others the hand of `face` only.
inline bool TurnedAsTable(const std::set<int>& moved, zentu::Face face, int delta, int col, int row,
                          zentu::DialHands before, zentu::DialHands after)
{
    const bool turns = moved.count(DialNumber(col, row)) > 0;
    const bool corner = zentu::IsCorner(col, row);
    const bool upperTurns = turns && (corner || face == zentu::Face::Upper);
    const bool lowerTurns = turns && (corner || face == zentu::Face::Lower);
    return after.upper == (upperTurns ? (before.upper + delta) % 12 : before.upper) &&
           after.lower == (lowerTurns ? (before.lower + delta) % 12 : before.lower);
}

}  // namespace wheel_table
