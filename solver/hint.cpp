/*
 * Turns a position into one suggested move and words it as a sentence. ChooseHint takes an optimal
 * solution from SolveFewestMoves and picks the move that needs the fewest pin flips from the
 * current pins; any of them may come first because the moves commute. HintText then compares the
 * hint's pins with the pins it is given, so only pins that still differ are named.
 */
#include "solver/hint.h"

#include "solver/fewest_moves.h"

#include <array>
#include <vector>

namespace zentu {

namespace {

struct Pin {
    const char* name;
    // A pointer to member, so one loop can read the same pin from two different PinStates.
    bool PinStates::*state;
};
constexpr std::array<Pin, 4> Pins{{{"top-left", &PinStates::topLeft},
                                   {"top-right", &PinStates::topRight},
                                   {"bottom-left", &PinStates::bottomLeft},
                                   {"bottom-right", &PinStates::bottomRight}}};

int Flips(const PinStates& from, const PinStates& to)
{
    int flips = 0;
    for (const Pin& pin : Pins) flips += from.*pin.state != to.*pin.state;
    return flips;
}

// "top-left", "top-left and top-right", "top-left, top-right and bottom-left".
std::string NameList(const std::vector<const char*>& names)
{
    std::string text;
    for (size_t n = 0; n < names.size(); ++n) {
        if (n > 0) text += n + 1 == names.size() ? " and " : ", ";
        text += names[n];
    }
    return text;
}

// "the top-left pin down", "the top-left and bottom-right pins up"; empty for no pins.
std::string PinsTo(const PinStates& from, const PinStates& to, bool up)
{
    std::vector<const char*> names;
    for (const Pin& pin : Pins)
        if (from.*pin.state != to.*pin.state && to.*pin.state == up) names.push_back(pin.name);
    if (names.empty()) return {};
    return "the " + NameList(names) + (names.size() == 1 ? " pin " : " pins ") + (up ? "up" : "down");
}

}  // namespace

std::optional<Hint> ChooseHint(const PositionHands& hands, const PinStates& pins)
{
    const std::vector<FewestMove> moves = SolveFewestMoves(hands);
    // An empty solution means the position is solved; front() below needs at least one move.
    if (moves.empty()) return std::nullopt;
    const FewestMove* best = &moves.front();
    // The strict comparison keeps the earliest move on a tie.
    for (const FewestMove& move : moves)
        if (Flips(pins, move.pins) < Flips(pins, best->pins)) best = &move;
    // The hour the corner's upper hand shows after the turn: from 9, a turn of 5 gives 14 % 12 =
    // 2.
    const int reach = (hands[size_t(DialIndex(best->col, best->row))][0] + best->hours) % 12;
    return Hint{best->pins, best->col, best->row, best->hours, reach};
}

std::string HintText(const std::optional<Hint>& hint, const PinStates& pins)
{
    if (!hint) return "Hint: the puzzle is solved";
    std::string flips = PinsTo(pins, hint->pins, true);
    const std::string down = PinsTo(pins, hint->pins, false);
    if (!flips.empty() && !down.empty()) flips += " and ";
    flips += down;
    // Hours run 1 to 11, so the shorter way round is named: 7 clockwise becomes 5
    // counter-clockwise, while 6 stays clockwise.
    const bool clockwise = hint->hours <= 6;
    const int hours = clockwise ? hint->hours : 12 - hint->hours;
    const std::string corner = std::string(hint->row < 0 ? "top" : "bottom") + (hint->col < 0 ? "-left" : "-right");
    const std::string turn = "turn the " + corner + " wheel " + std::to_string(hours) + (hours == 1 ? " hour " : " hours ") +
                             (clockwise ? "clockwise" : "counter-clockwise");
    return "Hint: " + (flips.empty() ? turn : "flip " + flips + ", then " + turn);
}

}  // namespace zentu
