#pragma once
// The [History] section of the settings file, every solved game (puzzle/statistics.h has the
// entries' form): read in one pass over the file, a solve's entry added in one pass as part of
// one locked change of the settings store, so that two running copies, a full disk or a kill
// lose nothing and mix nothing, and cleared as a whole.

#include "settings/profile_store.h"
#include "puzzle/settings_layout.h"
#include "puzzle/statistics.h"

#include <QDateTime>
#include <vector>

// The values of keys 1..HistoryLimit of [History] as `file` holds them, from one pass over it:
// views into `file`, which must outlive them.
zentu::StoredHistory HistorySlots(const TProfileView& file);

// The entries of the store's file, oldest first, from one snapshot of it; nothing when the file
// cannot be read (the store's ErrorString() says why).
std::optional<std::vector<zentu::SolveEntry>> ReadHistory(TProfileStore& store);

// The change of [History] that appends `entry` after the newest one of the file as `now` holds
// it, dropping the oldest beyond HistoryLimit: for a change that decides under the store's lock
// (TProfileStore::Update), with whatever else the solve writes.
ProfileSectionChange HistoryChange(const TProfileView& now, const zentu::SolveEntry& entry);

// Appends `entry` in a change of its own. False when the file could not be written; the store's
// ErrorString() says why.
bool AppendToHistory(TProfileStore& store, const zentu::SolveEntry& entry);

// Removes the whole section, the player's own lines in it too.
bool ClearHistory(TProfileStore& store);

// A solve's local date and time as an entry keeps it. The caller reads the clock once
// (LocalNow(), platform/system_clock.h) for the entry and the records' date alike, so that a
// solve at midnight is never dated a day off.
std::string SolveTimeText(const QDateTime& at);
