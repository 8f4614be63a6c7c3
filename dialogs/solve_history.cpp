#include "dialogs/solve_history.h"

#include "platform/profile_store.h"
#include "platform/system_clock.h"

#include <QTime>

namespace {
// An entry is at most 53 characters; a player's own longer line is read whole all the same, so
// that it moves down whole when the oldest entries go.
constexpr int kMaxValueLength = 1 << 20;
}  // namespace

std::vector<std::optional<std::string>> HistorySlots(const TProfileView& file)
{
    // A key that is missing reads as the default; no value of the file can be this text, since
    // a value is one line.
    const QString missing = QStringLiteral("\n");
    std::vector<std::optional<std::string>> stored(HistoryLimit);
    for (int key = 1; key <= HistoryLimit; ++key) {
        const QString value = file.ReadString(HistorySection, QString::number(key), missing, kMaxValueLength);
        if (value != missing) stored[key - 1] = value.toStdString();
    }
    return stored;
}

std::optional<std::vector<SolveEntry>> ReadHistory(TProfileStore& store)
{
    const std::optional<TProfileView> file = store.Snapshot();
    if (!file) return std::nullopt;
    return HistoryEntries(HistorySlots(*file));
}

bool AppendToHistory(TProfileStore& store, const SolveEntry& entry)
{
    return store.UpdateSection(HistorySection, [&](const TProfileView& now) {
        QList<ProfileEntry> changes;
        for (const HistoryWrite& write : HistoryWritesFor(HistorySlots(now), entry))
            changes.push_back({QString::number(write.key), QString::fromStdString(write.value)});
        return changes;
    });
}

bool ClearHistory(TProfileStore& store) { return store.DeleteSection(HistorySection); }

std::string SolveTimeNow()
{
    return Today().toString(QStringLiteral("yyyy-MM-dd")).toStdString() + 'T'
           + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")).toStdString();
}
