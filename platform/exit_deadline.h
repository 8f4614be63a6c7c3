#pragma once
// Once the game has finished (its event loop has ended and every setting is on disk), the
// process must end even if the teardown of the windowing system's plugins or of the
// accessibility bus hangs, as it has been seen to under Wayland: the process then ends at the
// deadline with exit code 0, skipping whatever teardown is left.

#include <chrono>

void EndProcessWithin(std::chrono::milliseconds deadline);
