#pragma once
// The position a New game starts from: every hand of every dial at a random hour. The corner
// rule (puzzle/game.h) then keeps a corner dial's upper hour on both its hands.

#include "puzzle/position.h"

#include <functional>

namespace zentu {

// `randomBelow(n)` gives a uniformly distributed integer in 0..n-1; it is asked for the upper and
// then the lower hour of each dial in position-string order.
PositionHands Scramble(const std::function<int(int)>& randomBelow);

}  // namespace zentu
