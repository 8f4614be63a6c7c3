#pragma once
// A game as the settings file's saved-game section keeps it, and the clamps that bring its
// values back into range. Plain values: the window reads and writes the file, this says what
// goes under which key and what a key's text means.

#include "puzzle/position.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zentu {

// A saved game as it is brought back.
struct SavedGame {
    PositionHands hands{};
    bool solverUsed = false;
    bool solved = false;
    int32_t elapsed = 0;      // ms
    int16_t moves = 0;
    PositionHands start{};    // the position the saved game had started from
    friend bool operator==(const SavedGame&, const SavedGame&) = default;
};

// The keys of the saved-game section (puzzle/settings_layout.h) and their texts, written as one
// change so that a saved game is all of its keys or none of them.
std::vector<std::pair<std::string, std::string>> SavedGameKeys(const SavedGame& game);

// The saved game held by the section's keys, each read through `key`; nothing when its position
// is no position (the game in progress then goes on). A start that is no position is taken to be
// the saved position; the time and the move count are clamped to their ranges.
std::optional<SavedGame> ReadSavedGame(const std::function<std::string(const char* key)>& key);

}  // namespace zentu
