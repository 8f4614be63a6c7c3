#include "records/solve_history.h"

using zentu::HistoryEntries;
using zentu::HistoryLimit;
using zentu::HistoryWrite;
using zentu::HistoryWritesFor;
using zentu::SolveEntry;

namespace {
// The slot of a key as the game writes them, "1" to "1000"; "01" or "+1" are a player's own.
std::optional<int> HistoryKey(QByteArrayView key)
{
    if (key.isEmpty() || key.size() > 4 || key.front() == '0') return std::nullopt;
    int number = 0;
    for (const char c : key) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number <= HistoryLimit ? std::optional<int>(number) : std::nullopt;
}
}  // namespace

std::vector<std::optional<std::string>> HistorySlots(const TProfileView& file)
{
    // The entries' bytes as the file holds them, each key's first: one pass, no copy but the value.
    std::vector<std::optional<std::string>> stored(HistoryLimit);
    file.ForEachEntry(zentu::Settings::HistorySection, [&](QByteArrayView key, QByteArrayView value) {
        if (const std::optional<int> slot = HistoryKey(key); slot && !stored[size_t(*slot - 1)])
            stored[size_t(*slot - 1)] = std::string(value.data(), size_t(value.size()));
    });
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
