#include "puzzle/position.h"

#include <charconv>

namespace zentu {

std::string PositionString(const PositionHands& hands)
{
    std::string text;
    text.reserve(PositionLength);
    for (const auto& dial : hands) {
        text += char('A' + dial[0]);
        text += char('A' + dial[1]);
    }
    return text;
}

bool ParsePosition(std::string_view text, PositionHands& hands)
{
    if (text.size() < PositionLength)
        return false;
    PositionHands read{};
    for (int n = 0; n < PositionLength; ++n) {
        const char letter = text[n];
        if (letter < 'A' || letter > 'L')
            return false;
        read[n / 2][n % 2] = int16_t(letter - 'A');
    }
    hands = read;
    return true;
}

char StatusDigit(bool solverUsed, bool solved)
{
    return char('0' + 2 * solverUsed + solved);
}

void ApplyStatusDigit(std::string_view saved, bool& solverUsed, bool& solved)
{
    if (saved.size() <= PositionLength)
        return;
    const char digit = saved[PositionLength];
    if (digit < '0' || digit > '3')
        return;
    solverUsed = (digit - '0') & 2;
    solved = (digit - '0') & 1;
}

int32_t TextToInt(std::string_view text)
{
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return 0;
    text.remove_prefix(start);

    const bool negative = text.front() == '-';
    if (negative || text.front() == '+')
        text.remove_prefix(1);
    const bool hex = !text.empty() && text.front() == '$';
    if (hex)
        text.remove_prefix(1);
    if (text.empty())
        return 0;

    // from_chars into an unsigned type takes digits only (no sign, no blanks, no "0x") and
    // reports a value beyond 32 bits as out of range.
    uint32_t magnitude = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, magnitude, hex ? 16 : 10);
    if (error != std::errc() || stop != end)
        return 0;
    if (!hex && magnitude > uint32_t(INT32_MAX) + negative)
        return 0;
    return int32_t(negative ? 0u - magnitude : magnitude);
}

}  // namespace zentu
