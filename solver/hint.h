#pragma once
// The hint: the first move of an optimal solution from the position on the board, and the one
// sentence that tells it. Of the solution's moves (which may be played in any order) it takes
// the one that needs the fewest pins flipped from where they stand. Plain C++; the window shows
// it and tells readers the sentence.

#include "puzzle/position.h"
#include "puzzle/wheel_rule.h"

#include <optional>
#include <string>

namespace zentu {

struct Hint {
    PinStates pins;  // the four pins as the move wants them
    int col;         // the corner whose wheel turns, -1 or +1
    int row;
    int hours;       // clockwise, 1..11
    int reach;       // the hour that corner's hand reaches, 0..11
    friend constexpr bool operator==(const Hint&, const Hint&) = default;
};

// Nothing for a solved position. A corner dial is read by its upper hand.
std::optional<Hint> ChooseHint(const PositionHands& hands, const PinStates& pins);

// "Hint: flip the top-left pin down, then turn the bottom-right wheel 4 hours clockwise": the
// pins that `pins` must change, then the turn, the shorter way round (7 to 11 hours clockwise
// are told as 5 to 1 counter-clockwise). For no hint, that the puzzle is solved.
std::string HintText(const std::optional<Hint>& hint, const PinStates& pins);

}  // namespace zentu
