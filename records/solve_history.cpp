#include "records/solve_history.h"

using zentu::HistoryEntries;
using zentu::HistoryLimit;
using zentu::HistoryWrite;
using zentu::HistoryWritesFor;
using zentu::SolveEntry;

std::vector<std::optional<std::string>> HistorySlots(const TProfileView& file)
{
    std::vector<std::optional<std::string>> stored(HistoryLimit);
    for (const ProfileEntry& entry : file.Entries(zentu::Settings::HistorySection)) {
        // Only the keys "1" to "1000" as the game writes them; "01" or "+1" are a player's own.
        bool number = false;
        const int key = entry.key.toInt(&number);
        if (number && key >= 1 && key <= HistoryLimit && entry.key == QString::number(key))
            stored[size_t(key - 1)] = entry.value.toStdString();
    }
    return stored;
}

std::optional<std::vector<SolveEntry>> ReadHistory(TProfileStore& store)
{
    const std::optional<TProfileView> file = store.Snapshot();
    if (!file) return std::nullopt;
    return HistoryEntries(HistorySlots(*file));
}

ProfileSectionChange HistoryChange(const TProfileView& now, const SolveEntry& entry)
{
    ProfileSectionChange change{zentu::Settings::HistorySection, {}};
    for (const HistoryWrite& write : HistoryWritesFor(HistorySlots(now), entry))
        change.entries.push_back({QString::number(write.key), QString::fromStdString(write.value)});
    return change;
}

bool AppendToHistory(TProfileStore& store, const SolveEntry& entry)
{
    return store.Update([&](const TProfileView& now) { return QList<ProfileSectionChange>{HistoryChange(now, entry)}; });
}

bool ClearHistory(TProfileStore& store) { return store.DeleteSection(zentu::Settings::HistorySection); }

std::string SolveTimeText(const QDateTime& at) { return at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString(); }
