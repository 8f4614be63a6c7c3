#pragma once
// The sections and keys of the game's settings file, named once for every reader and writer:
// the start position of the game in progress, the saved game, the two records, the last par
// chosen for a new game and the history of solved games.

namespace zentu {

namespace Settings {

// The start position of the game in progress.
inline constexpr const char* TempSection = "temp";
inline constexpr const char* TempKey = "temp";

// The saved game: its position with the status digit, playing time, move count and start.
inline constexpr const char* SavedSection = "Saved";
inline constexpr const char* PositionKey = "position";
inline constexpr const char* TimeKey = "time";
inline constexpr const char* MovesKey = "moves";
inline constexpr const char* StartKey = "start";

// The records: time (Fastest) or moves (Fewest), the holder, the date and the start position.
inline constexpr const char* FastestSection = "Fastest";
inline constexpr const char* FewestSection = "Fewest";
inline constexpr const char* NameKey = "name";
inline constexpr const char* DateKey = "date";
inline constexpr const char* StateKey = "state";

// The par last chosen with New by Par, 1 to 11.
inline constexpr const char* ParSection = "Par";
inline constexpr const char* ParKey = "par";

// Every solved game, one entry a key, keys 1..HistoryLimit (puzzle/statistics.h).
inline constexpr const char* HistorySection = "History";

}  // namespace Settings

}  // namespace zentu
