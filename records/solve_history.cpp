#include "records/solve_history.h"

#include <charconv>
#include <iterator>

using zentu::HistoryEntries;
using zentu::HistoryLimit;
using zentu::HistoryWrite;
using zentu::HistoryWritesFor;
using zentu::SolveEntry;
using zentu::StoredHistory;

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

StoredHistory HistorySlots(const TProfileView& file)
{
    // Each key's first entry, as the file holds its bytes: one pass, nothing copied.
    StoredHistory stored(HistoryLimit);
    file.ForEachEntry(zentu::Settings::HistorySection, [&](QByteArrayView key, QByteArrayView value) {
        if (const std::optional<int> slot = HistoryKey(key); slot && !stored[size_t(*slot - 1)])
            stored[size_t(*slot - 1)] = std::string_view(value.data(), size_t(value.size()));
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
    // At the cap every value moves down one key: their bytes go into the change as the file
    // holds them, with no text made of each.
    const std::string text = zentu::SolveEntryText(entry);
    ProfileSectionChange change{zentu::Settings::HistorySection, {}};
    for (const HistoryWrite& write : HistoryWritesFor(HistorySlots(now), text)) {
        char key[12];
        const char* const keyEnd = std::to_chars(std::begin(key), std::end(key), write.key).ptr;
        change.entries.AddBytes(QByteArrayView(key, keyEnd - key), QByteArrayView(write.value.data(), qsizetype(write.value.size())));
    }
    return change;
}

bool AppendToHistory(TProfileStore& store, const SolveEntry& entry)
{
    return store.Update([&](const TProfileView& now) { return QList<ProfileSectionChange>{HistoryChange(now, entry)}; });
}

bool ClearHistory(TProfileStore& store) { return store.DeleteSection(zentu::Settings::HistorySection); }

std::string SolveTimeText(const QDateTime& at) { return at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString(); }
