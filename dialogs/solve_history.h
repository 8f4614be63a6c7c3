#pragma once
// The [History] section of the settings file, every solved game (puzzle/statistics.h has the
// entries' form): read in one pass over the file, appended as one locked change of the
// settings store, so that two running copies, a full disk or a kill lose nothing and mix
// nothing, and cleared as a whole.

#include "puzzle/statistics.h"

#include <vector>

class TProfileStore;
class TProfileView;

inline constexpr const char* HistorySection = "History";

// The values of keys 1..HistoryLimit of [History] as `file` holds them.
std::vector<std::optional<std::string>> HistorySlots(const TProfileView& file);

// The entries of the store's file, oldest first, from one snapshot of it; nothing when the file
// cannot be read (the store's ErrorString() says why).
std::optional<std::vector<SolveEntry>> ReadHistory(TProfileStore& store);

// Appends `entry` after the newest one, dropping the oldest beyond HistoryLimit, decided from
// the file as it is under the store's lock. False when the file could not be written; the
// store's ErrorString() says why.
bool AppendToHistory(TProfileStore& store, const SolveEntry& entry);

// Removes the whole section, the player's own lines in it too.
bool ClearHistory(TProfileStore& store);

// The local date and time of a solve happening now, as an entry keeps it: today's date
// (platform/system_clock.h, which tests may fix) and the time of day.
std::string SolveTimeNow();
