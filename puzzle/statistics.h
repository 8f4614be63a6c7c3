#pragma once
// The history of solved games and the figures drawn from it, over plain values.
//
// Every solved game is one entry of the settings file's [History] section, under keys "1",
// "2", ... in the order of solving, at most HistoryLimit of them:
//   YYYY-MM-DDTHH:MM:SS,ELAPSED_MS,MOVES,PAR,WHO
// the local date and time of the solve, the playing time in milliseconds and the move count as
// the solved dialog shows them, the par of the game's start position (its fewest moves) and
// who solved it: "player", or "autosolver" / "optimal" when a solver moved in that game, "hint"
// when the player was shown a hint in it.
// A value that does not read as such an entry (a player's note, a damaged line) is no entry:
// it is skipped, and kept in the file until the oldest entries push it out.

#include "puzzle/game.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentu {

struct SolveEntry {
    std::string when;     // YYYY-MM-DDTHH:MM:SS, local time
    int32_t elapsed = 0;  // milliseconds, 0..2147483647
    int moves = 0;        // 0..32767
    int par = 0;          // 0..32767
    Mover who = Mover::Player;  // the player alone, or the last solver that moved
    friend bool operator==(const SolveEntry&, const SolveEntry&) = default;
};

inline constexpr int HistoryLimit = 1000;

std::string SolveEntryText(const SolveEntry& entry);
// The entry a value holds; nothing for a value that is no entry (any field missing, out of its
// range or not plain decimal digits, a date or time that does not exist, an unknown solver).
std::optional<SolveEntry> ParseSolveEntry(std::string_view text);
// "player", "autosolver", "optimal" (Optimal Solve), "hint".
std::string_view MoverName(Mover who);

// The values of [History]'s keys as the file holds them: `stored[k - 1]` is key k's
// (1..HistoryLimit), nothing when the key is missing. Views into the file's text, which must
// outlive them.
using StoredHistory = std::vector<std::optional<std::string_view>>;

// One key of [History] and the value a new entry gives it: a view into the stored values or into
// the new entry's text.
struct HistoryWrite {
    int key;
    std::string_view value;
    friend bool operator==(const HistoryWrite&, const HistoryWrite&) = default;
};

// The keys to set so that the entry `entryText` (SolveEntryText) becomes the newest. The entry
// goes after the highest key in use; when key HistoryLimit is in use, every value moves down one
// key, the oldest (key 1) goes and the entry takes key HistoryLimit. A missing key that moves
// down becomes an empty value, which is no entry.
std::vector<HistoryWrite> HistoryWritesFor(const StoredHistory& stored, std::string_view entryText);

// The entries among the stored values, oldest first.
std::vector<SolveEntry> HistoryEntries(const StoredHistory& stored);

// Figures over a run of the player's own solves; all zero when `games` is 0.
struct SolveFigures {
    int games = 0;
    int32_t bestTime = 0;       // ms
    double medianTime = 0;      // ms; the mean of the two middle values for an even count
    double meanTime = 0;        // ms
    int bestMoves = 0;
    double medianMoves = 0;
    double meanMoves = 0;
    double meanOverPar = 0;     // the mean of moves - par
    std::string bestTimeWhen;   // the date and time of the first game that took bestTime
    std::string bestMovesWhen;  // of the first game solved in bestMoves
    friend bool operator==(const SolveFigures&, const SolveFigures&) = default;
};

// One game of the plots: the player's moves beside the game's par, and the time.
struct PlotGame {
    int moves = 0;
    int par = 0;
    int32_t elapsed = 0;
    friend bool operator==(const PlotGame&, const PlotGame&) = default;
};

inline constexpr int RecentGames = 10;
inline constexpr int PlottedGames = 100;

struct SolveStatistics {
    int playerSolves = 0;
    int autosolverSolves = 0;
    int optimalSolves = 0;
    int hintSolves = 0;    // solved by the player after a hint
    int TotalSolves() const { return playerSolves + hintSolves + autosolverSolves + optimalSolves; }
    SolveFigures all;      // every solve of the player's
    SolveFigures recent;   // the player's last RecentGames solves
    std::vector<PlotGame> plot;  // the player's last PlottedGames solves, oldest first
};

// The figures of a history, its entries oldest first.
SolveStatistics ComputeStatistics(const std::vector<SolveEntry>& history);

}  // namespace zentu
