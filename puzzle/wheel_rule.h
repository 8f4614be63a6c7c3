#pragma once
// The arithmetic of the puzzle's one rule: which hands follow a turn of a corner's wheel, given
// the four pins, and how a dial keeps and turns its two hours. Plain values only; puzzle/move.h
// applies it to a store.
//
// Grid coordinates: column i and row j, each -1..1; i = -1 is the left column, j = -1 the top
// row; (0, 0) is the centre dial and (+-1, +-1) are the corner dials. Hours are 0..11, 0 being
// twelve o'clock.

#include <cstdint>
#include <vector>

namespace zentu {

// Which hand of a dial a rotation moves; a pin that is up selects Upper, one that is down Lower.
enum class Face : int { Upper = 1, Lower = -1 };

// One hand rotation of a wheel turn. Corner dials always carry Face::Upper; their lower hand
// follows (see RotatedHands).
struct Rotation {
    int col;
    int row;
    Face face;
    friend constexpr bool operator==(const Rotation&, const Rotation&) = default;
};

// The four pins, true = up.
struct PinStates {
    bool topLeft;
    bool topRight;
    bool bottomLeft;
    bool bottomRight;
    friend constexpr bool operator==(const PinStates&, const PinStates&) = default;
};

// The pin of corner (i, j), i, j in {-1, +1}: (-1,-1) top-left, (1,-1) top-right,
// (-1,1) bottom-left, (1,1) bottom-right.
bool PinUp(const PinStates& pins, int i, int j);

// The rotations of one turn of the wheel at corner (i, j), in the order the hands are turned.
// The dials that turn are the union of the blocks of every pin in the same state as the turned
// corner's pin; each turns once. Empty when (i, j) names no corner.
std::vector<Rotation> WheelTurnRotations(int i, int j, const PinStates& pins);

// (hour + delta) mod 12 in 0..11, for any delta (negative ones turn counter-clockwise).
int16_t AddHours(int16_t hour, int delta);

// The move count after one more move. It stops at 32767 rather than wrapping to negative.
int16_t NextMoveCount(int16_t moves);

constexpr bool IsCorner(int col, int row) { return col != 0 && row != 0; }

// The numeric-keypad digit of corner (i, j), which also names its pin: 7 9 / 1 3.
constexpr int KeypadDigit(int i, int j) { return 5 + i - 3 * j; }

// The two hours of one dial.
struct DialHands {
    int16_t upper;
    int16_t lower;
    friend constexpr bool operator==(const DialHands&, const DialHands&) = default;
};

// What a dial keeps when it is given `requested`: an edge or centre dial keeps both hours; a
// corner dial keeps its two hands equal, copying the upper hour into the lower one, except while
// hands are preset with only the lower hands shown, when the lower hour leads.
DialHands StoredHands(bool corner, DialHands requested, bool presetMode, bool showUpper,
                      bool showLower);

// The hours to hand to a dial's SetHands when the hand of `face` turns by `delta`. A corner dial
// is given its new hour on both hands, so that it turns whichever of its hands leads (a corner
// given only a new upper hour would stay put while the lower hour leads).
DialHands RotatedHands(bool corner, DialHands current, Face face, int delta);

}  // namespace zentu
