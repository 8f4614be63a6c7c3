// Fuzz target: the position text, the status digit, the stored-number conversion, and a
// PuzzleBoard given a parsed position and then turned.
//
// The input is any bytes. They are parsed as a position and as a number, and from the 20th
// byte on they script the board's view, pins and moves. What must hold:
// - ParsePosition accepts exactly the texts whose first 18 characters are 'A'..'L'; it then
//   gives those hours (so PositionString gives the 18 letters back) and otherwise leaves the
//   hands as they were;
// - ApplyStatusDigit takes a 19th character '0'..'3' and leaves the flags alone otherwise;
// - TextToInt agrees with a plain reading of its rules, and reads back every 32-bit number
//   written in decimal and in '$' hexadecimal;
// - on the board every hour stays 0..11 and each corner's two hands agree, a turn at a corner
//   counts one move (stopping at 32767) and a turn anywhere else changes nothing, and a turn
//   by -delta undoes a turn by delta.
#include "puzzle/board.h"
#include "puzzle/game.h"
#include "puzzle/move.h"
#include "puzzle/position.h"
#include "puzzle/wheel_rule.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using zentu::ApplyStatusDigit;
using zentu::DialIndex;
using zentu::Face;
using zentu::Game;
using zentu::GameState;
using zentu::IsCorner;
using zentu::IsSolved;
using zentu::ParsePosition;
using zentu::PlayResult;
using zentu::PositionHands;
using zentu::PositionLength;
using zentu::PositionString;
using zentu::PuzzleBoard;
using zentu::RotatedHands;
using zentu::SavedGame;
using zentu::StatusDigit;
using zentu::TextToInt;

namespace {

void Check(bool condition, const char* what)
{
    if (condition) return;
    std::fprintf(stderr, "fuzz_position: %s\n", what);
    std::abort();
}

// TextToInt's rules, read plainly: blanks, a sign, decimal digits or '$' and hex digits, and
// nothing after; a value outside 32 bits (a hexadecimal one taken as a pattern) gives 0.
int32_t ReferenceTextToInt(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    const bool hex = at < text.size() && text[at] == '$';
    if (hex) ++at;
    if (at == text.size()) return 0;
    uint64_t value = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return 0;
        value = value * (hex ? 16 : 10) + uint64_t(digit);
        if (value > 0xFFFFFFFFull) return 0;
    }
    if (!hex && value > (negative ? 2147483648ull : 2147483647ull)) return 0;
    const uint32_t pattern = uint32_t(value);
    return int32_t(negative ? 0u - pattern : pattern);
}

void CheckNumbers(std::string_view text)
{
    Check(TextToInt(text) == ReferenceTextToInt(text), "TextToInt differs from its rules");
    if (text.size() < 4) return;
    const uint32_t pattern = uint32_t(uint8_t(text[0])) | uint32_t(uint8_t(text[1])) << 8 |
                             uint32_t(uint8_t(text[2])) << 16 | uint32_t(uint8_t(text[3])) << 24;
    const int32_t number = int32_t(pattern);
    Check(TextToInt(std::to_string(number)) == number, "a decimal number does not read back");
    char hex[16];
    std::snprintf(hex, sizeof hex, "$%X", unsigned(pattern));
    Check(TextToInt(hex) == number, "a hexadecimal number does not read back");
    std::snprintf(hex, sizeof hex, "-$%x", unsigned(pattern));
    Check(TextToInt(hex) == int32_t(0u - pattern), "a negative hexadecimal number does not read back");
}

void CheckPositionText(std::string_view text, PositionHands& parsed, bool& valid)
{
    valid = text.size() >= size_t(PositionLength);
    for (int n = 0; valid && n < PositionLength; ++n) valid = text[size_t(n)] >= 'A' && text[size_t(n)] <= 'L';

    PositionHands hands;
    for (auto& dial : hands) dial = {99, -99};
    const PositionHands untouched = hands;
    Check(ParsePosition(text, hands) == valid, "ParsePosition accepts the wrong texts");
    if (!valid) {
        Check(hands == untouched, "a refused position changed the hands");
        return;
    }
    for (int n = 0; n < PositionLength; ++n)
        Check(hands[size_t(n / 2)][size_t(n % 2)] == text[size_t(n)] - 'A', "a letter gave the wrong hour");
    Check(PositionString(hands) == text.substr(0, size_t(PositionLength)), "the position does not read back");
    parsed = hands;
}

void CheckStatusDigit(std::string_view text)
{
    for (int start = 0; start < 4; ++start) {
        bool solverUsed = start & 2, solved = start & 1;
        ApplyStatusDigit(text, solverUsed, solved);
        const bool digit = text.size() > size_t(PositionLength) && text[size_t(PositionLength)] >= '0' &&
                           text[size_t(PositionLength)] <= '3';
        const int expected = digit ? text[size_t(PositionLength)] - '0' : start;
        Check(solverUsed == bool(expected & 2) && solved == bool(expected & 1), "the status digit was misread");
    }
    for (int flags = 0; flags < 4; ++flags) {
        bool solverUsed = !(flags & 2), solved = !(flags & 1);
        ApplyStatusDigit(std::string(size_t(PositionLength), 'A') + StatusDigit(flags & 2, flags & 1), solverUsed, solved);
        Check(solverUsed == bool(flags & 2) && solved == bool(flags & 1), "a status digit does not read back");
    }
}

void CheckBoardInvariant(const PuzzleBoard& board)
{
    for (int col = -1; col <= 1; ++col)
        for (int row = -1; row <= 1; ++row) {
            const int upper = board.GetHand(col, row, 1), lower = board.GetHand(col, row, 2);
            Check(upper >= 0 && upper <= 11 && lower >= 0 && lower <= 11, "an hour outside 0..11");
            if (IsCorner(col, row)) Check(upper == lower, "a corner's hands disagree");
        }
}

bool CornersAgree(const PositionHands& hands)
{
    for (int col : {-1, 1})
        for (int row : {-1, 1})
            if (hands[size_t(DialIndex(col, row))][0] != hands[size_t(DialIndex(col, row))][1]) return false;
    return true;
}

void PlayBoard(std::string_view text, const PositionHands& parsed, bool valid)
{
    const std::string_view script = text.size() > 19 ? text.substr(19) : std::string_view();
    size_t at = 0;
    const auto next = [&]() -> uint8_t { return at < script.size() ? uint8_t(script[at++]) : 0; };

    PuzzleBoard board;
    Game game(board);
    const uint8_t view = next();
    if (view & 1) game.BeginPreset();
    game.SetView(view & 2, view & 4);
    if (valid) {
        game.SetPosition(parsed);
        if (CornersAgree(parsed))
            Check(PositionString(board.Position()) == text.substr(0, size_t(PositionLength)), "the board changed a position");
    }
    CheckBoardInvariant(board);
    const uint8_t moves = next();
    game.Restore(SavedGame{game.Position(), false, false, 0, int16_t(moves & 0x80 ? 32767 - (moves & 3) : moves), {}}, 0);
    const GameState& state = game.State();

    while (at < script.size()) {
        const uint8_t what = next();
        const uint8_t pins = next();
        const int delta = int8_t(next()) * (what & 0x80 ? 1000 : 1);
        board.SetPins({bool(pins & 1), bool(pins & 2), bool(pins & 4), bool(pins & 8)});
        const int i = (what & 0x7F) % 5 - 2, j = (what & 0x7F) / 5 % 5 - 2;
        const PositionHands before = board.Position();
        const int16_t count = state.MoveCount;
        const auto counted = [](int16_t c) { return int16_t(c == 32767 ? c : c + 1); };
        if (pins & 0x10) {
            const int col = i < -1 ? -1 : i > 1 ? 1 : i, row = j < -1 ? -1 : j > 1 ? 1 : j;
            const Face face = pins & 0x20 ? Face::Upper : Face::Lower;
            game.SetHands(col, row, RotatedHands(IsCorner(col, row), board.Hands(col, row), face, delta));
            CheckBoardInvariant(board);
            Check(state.MoveCount == count, "a hand rotation counted a move");
            continue;
        }
        const bool reportedBefore = state.Solved;
        const PlayResult played = game.Play(i, j, delta);
        CheckBoardInvariant(board);
        const bool corner = (i == -1 || i == 1) && (j == -1 || j == 1);
        Check(played.moved == corner, "a turn misreported whether it moved");
        Check(played.solved == (corner && IsSolved(board) && !reportedBefore), "a turn misreported the solved puzzle");
        Check(state.Solved == (reportedBefore || played.solved), "a solved puzzle was not kept as reported");
        if (!corner) {
            Check(board.Position() == before && state.MoveCount == count, "a turn away from the corners changed the board");
            continue;
        }
        Check(state.MoveCount == counted(count), "a turn was not counted as one move");
        game.Play(i, j, -delta);
        Check(board.Position() == before, "turning back did not undo the turn");
        Check(state.MoveCount == counted(counted(count)), "turning back was not counted");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PositionHands parsed{};
    bool valid = false;
    CheckPositionText(text, parsed, valid);
    CheckStatusDigit(text);
    CheckNumbers(text);
    PlayBoard(text, parsed, valid);
    return 0;
}
