#pragma once
// The position string, the saved position's status digit and the conversion of stored numbers.
//
// A position string is 18 letters 'A'..'L' ('A' = twelve o'clock), one per hand, the dials
// column by column (left column first, each column top to bottom), each dial its upper hand
// first. The pins are not part of a position. A saved position adds a 19th character, the
// status digit.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zentu {

// The hours of all nine dials in position-string order; [0] is the upper hour, [1] the lower.
using PositionHands = std::array<std::array<int16_t, 2>, 9>;

inline constexpr int PositionLength = 18;

// Index of the dial (col, row) in PositionHands: column by column, rows inner.
constexpr int DialIndex(int col, int row) { return (col + 1) * 3 + (row + 1); }

std::string PositionString(const PositionHands& hands);

// Reads the first 18 characters of `text` into `hands`. A text shorter than 18 characters or
// with anything but 'A'..'L' among them is refused: the result is false and `hands` is left as
// it was, so that no hand is ever given an hour outside 0..11. Corner letters that differ are
// passed on as they are; the dial's corner rule settles them.
bool ParsePosition(std::string_view text, PositionHands& hands);

// The status digit of a saved position: '0' + 2 * solverUsed + solved.
char StatusDigit(bool solverUsed, bool solved);

// Restores both flags from the 19th character of a saved position when it is '0'..'3'; any
// other character, or a text without a 19th, leaves them as they are.
void ApplyStatusDigit(std::string_view saved, bool& solverUsed, bool& solved);

// Converts a stored number back: leading spaces are skipped, then an optional '+' or '-', then
// either decimal digits or '$' and hexadecimal digits (either case), up to the end of the text.
// Anything else (an empty text, a trailing blank, any other character) gives 0, and so does a
// number outside 32 bits:
// - decimal: -2147483648..2147483647;
// - hexadecimal: $0..$FFFFFFFF, taken as a 32-bit pattern, so $FFFFFFFF is -1 and
//   $80000000 is -2147483648; a leading '-' negates that pattern modulo 2^32 ("-$10" is -16).
int32_t TextToInt(std::string_view text);

}  // namespace zentu
