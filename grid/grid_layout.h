#pragma once
// Where the dials and pins stand in the main window's 396 by 396 client area, and their
// control ids. Only windows use pixels: everything below them names a dial by its grid column
// and row (puzzle/wheel_rule.h).

#include "puzzle/wheel_rule.h"

namespace zentu {

constexpr int GridCellSize = 132;

// The left (for a column) or top (for a row) of the dials of grid column or row v, -1..1.
constexpr int DialOrigin(int v) { return 148 + GridCellSize * v; }

// The left or top of the pins beside corner column or row v, -1 or 1.
constexpr int PinOrigin(int v) { return 182 + GridCellSize / 2 * v; }

// The corner named by a dial's stored left and top (16 -> -1, 148 -> 0, 280 -> +1: the nearest
// integer of (v - 148) / 132, halves away from zero). Returns false, leaving i and j alone,
// when x and y do not both name a corner column and row.
bool CornerFromPosition(int x, int y, int& i, int& j);

// Control id of the dial at (col, row): 711 top-left .. 733 bottom-right.
constexpr int DialId(int col, int row) { return 700 + 10 * (col + 2) + (row + 2); }

// Control id of the pin of corner (i, j), after the numeric keypad: 807 809 / 801 803.
constexpr int PinId(int i, int j) { return 800 + KeypadDigit(i, j); }
inline constexpr int TopLeftPinId = PinId(-1, -1);      // 807
inline constexpr int TopRightPinId = PinId(1, -1);      // 809
inline constexpr int BottomLeftPinId = PinId(-1, 1);    // 801
inline constexpr int BottomRightPinId = PinId(1, 1);    // 803

}  // namespace zentu
