#include "puzzle/position_argument.h"

namespace zentu {

namespace {

// Length of the UTF-8 sequence starting at `text[at]`, 1 for a byte that starts none.
size_t SequenceLength(std::string_view text, size_t at)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || at + length > text.size() || (length == 2 && lead < 0xC2))
        return 1;
    for (size_t n = 1; n < length; ++n)
        if ((static_cast<unsigned char>(text[at + n]) & 0xC0) != 0x80)
            return 1;
    return length;
}

std::string Hex(unsigned value, int digits)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        text += Digits[(value >> shift) & 0xF];
    return text;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string CornerName(int col, int row)
{
    return std::string(row < 0 ? "top" : "bottom") + (col < 0 ? "-left" : "-right");
}

}  // namespace

size_t CharacterCount(std::string_view text)
{
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at += SequenceLength(text, at))
        ++count;
    return count;
}

std::string PositionFault(std::string_view text, size_t length, StatusDigitRule digit, PositionHands& hands)
{
    const bool whole = length <= text.size() && CharacterCount(text) == length;
    if (!text.empty() && IsBlank(text.front()))
        return "it begins with a blank";
    if (whole && !text.empty() && IsBlank(text.back()))
        return "it ends with a blank";
    const bool digitAllowed = digit == StatusDigitRule::Allowed && whole && length == PositionLength + 1;
    if (length != PositionLength && !(digitAllowed && text.back() >= '0' && text.back() <= '3')) {
        if (digitAllowed)
            return "its 19th character is no status digit 0 to 3";
        return "it has " + std::to_string(length) + " characters, a position has 18 letters";
    }
    for (size_t n = 0; n < PositionLength; ++n)
        if (text[n] < 'A' || text[n] > 'L')
            return "character " + std::to_string(n + 1) + " is no letter A to L";
    ParsePosition(text, hands);
    for (int col : {-1, 1})
        for (int row : {-1, 1}) {
            const auto& dial = hands[size_t(DialIndex(col, row))];
            if (dial[0] != dial[1])
                return "the two hands of the " + CornerName(col, row) + " corner differ";
        }
    return {};
}

std::string PositionFault(std::string_view text, StatusDigitRule digit, PositionHands& hands)
{
    return PositionFault(text, CharacterCount(text), digit, hands);
}

std::string Quoted(std::string_view text, size_t length)
{
    std::string quoted = "\"";
    size_t characters = 0;
    for (size_t at = 0; at < text.size() && characters < QuoteCut; ++characters) {
        const size_t size = SequenceLength(text, at);
        const std::string_view sequence = text.substr(at, size);
        at += size;
        const unsigned char lead = static_cast<unsigned char>(sequence[0]);
        if (size == 1 && lead >= 0x80) {
            quoted += "\\x" + Hex(lead, 2);
            continue;
        }
        unsigned code = size == 1 ? lead : lead & (0x7F >> size);
        for (size_t n = 1; n < size; ++n)
            code = (code << 6) | (static_cast<unsigned char>(sequence[n]) & 0x3F);
        if (code == '"' || code == '\\')
            quoted += std::string("\\") + char(code);
        else if (code == '\t')
            quoted += "\\t";
        else if (code == '\n')
            quoted += "\\n";
        else if (code == '\r')
            quoted += "\\r";
        else if (code < 0x20 || code == 0x7F)
            quoted += "\\x" + Hex(code, 2);
        else if ((code >= 0x80 && code < 0xA0) || (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069)
                 || code == 0x2028 || code == 0x2029 || code == 0x200E || code == 0x200F || code == 0x061C)
            quoted += "\\u" + Hex(code, 4);
        else
            quoted += sequence;
    }
    quoted += '"';
    if (characters < length)
        quoted = quoted.substr(0, quoted.size() - 1) + "\xE2\x80\xA6\" (" + std::to_string(length) + " characters)";
    return quoted;
}

std::string Quoted(std::string_view text) { return Quoted(text, CharacterCount(text)); }

}  // namespace zentu
