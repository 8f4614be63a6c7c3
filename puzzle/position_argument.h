#pragma once
// A position as a person types it on a command line or a line of input, for both programs: why a
// text is no position, in words for the person, and the text quoted so that it is safe to show
// on any terminal.

#include "puzzle/position.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zentu {

// Characters of `text`: UTF-8 sequences, and each byte that begins none.
size_t CharacterCount(std::string_view text);

// Whether a 19th character, the status digit 0 to 3 of a saved game, may follow the 18 letters.
enum class StatusDigitRule { Refused, Allowed };

// Why an input is no position, or an empty text when it is one; then `hands` holds it. The input
// has `length` characters; `text` is all of it or, for a long line, only its start.
std::string PositionFault(std::string_view text, size_t length, StatusDigitRule digit, PositionHands& hands);
std::string PositionFault(std::string_view text, StatusDigitRule digit, PositionHands& hands);

// Input quoted in a message shows at most this many characters.
inline constexpr size_t QuoteCut = 64;

// `text` in double quotes, safe on any terminal: control characters (escape sequences begin
// with one), the characters that turn the direction of text, bytes that are no UTF-8, quotes and
// backslashes are written as escapes; past QuoteCut characters it is cut, with its length
// (`length` characters in all; the text may be only the start of it).
std::string Quoted(std::string_view text, size_t length);
std::string Quoted(std::string_view text);

}  // namespace zentu
