// The solve history ([History]) on files of every size the store takes: a solve's change (its
// entry added under the lock, the oldest dropped at the 1,000-entry cap, the whole file written
// and synced) and the read that opens the Statistics window (a snapshot, the entries and their
// figures), each against the floor of one synced rewrite of the same file with the same bytes
// (QSaveFile). The history is read and written in one pass over the file, so both stay within a
// small multiple of the floor at every size.
//
// Files: the game's own with an empty history, the same with the full 1,000 entries, and files
// of 1, 4 and 8 MiB (the store's limit, less room for a change) of other sections with a full
// history. They live in ZENTU_BENCH_DIR when set, else in the system's temporary folder.
#include "bench/bench_support.h"
#include "records/solve_history.h"
#include "settings/profile_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTemporaryDir>

using zentu::ComputeStatistics;
using zentu::HistoryLimit;
using zentu::Mover;
using zentu::SolveEntry;

namespace {

QString Folder;

constexpr const char* Names[] = {"empty history", "1,000 entries", "1 MiB", "4 MiB", "8 MiB"};
constexpr qsizetype Sizes[] = {0, 0, 1 << 20, 4 << 20, (8 << 20) - (64 << 10)};

QByteArray GameSections()
{
    return "[temp]\r\ntemp=ABCDEFGHIJKLABCDEF\r\n[Saved]\r\nposition=GKDHHLCCFFAAJJBBKE0\r\ntime=93125\r\nmoves=57\r\n"
           "start=ABCDEFGHIJKLABCDEF\r\n[Fastest]\r\ntime=93125\r\nname=Cornelia Zentmeyer\r\ndate=03/09/1985\r\n"
           "state=LKJIHGFEDCBALKJIHG\r\n[Fewest]\r\nmoves=57\r\nname=Cornelia Zentmeyer\r\ndate=03/09/1985\r\n"
           "state=LKJIHGFEDCBALKJIHG\r\n";
}

QByteArray FullHistory()
{
    QByteArray text = "[History]\r\n";
    for (int key = 1; key <= HistoryLimit; ++key)
        text += QByteArray::number(key) + "=1994-03-01T12:00:00," + QByteArray::number(60000 + key) + ",41,9,player\r\n";
    return text;
}

// The bytes of file `kind` (an index into Names).
QByteArray FileText(int kind)
{
    QByteArray text = GameSections();
    if (kind == 0) return text;
    for (int n = 0; text.size() + 42 * 1024 < Sizes[kind]; ++n)
        text += "[Other " + QByteArray::number(n) + "]\r\nnote=a line of another program's, kept as it is\r\n";
    return text + FullHistory();
}

// Writes file `kind` synced, as a change leaves it, so that no unsynced bytes of the bench's own
// are left for the next timed sync to carry.
QString WriteFileFor(int kind)
{
    const QString path = Folder + QString("/history%1.ini").arg(kind);
    const QByteArray text = FileText(kind);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        std::printf("cannot write %s\n", qPrintable(path));
    return path;
}

void BM_FloorRewrite(benchmark::State& state)
{
    const QString path = WriteFileFor(int(state.range(0)));
    const QByteArray text = FileText(int(state.range(0)));
    for (auto _ : state) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
            state.SkipWithError("cannot write");
    }
    state.counters["bytes"] = double(text.size());
}

// The solve's change, as the solved dialog makes it; the file is put back between two solves,
// outside the time, so that each solve meets the same file.
void BM_Solve(benchmark::State& state)
{
    const QString path = WriteFileFor(int(state.range(0)));
    const QByteArray text = FileText(int(state.range(0)));
    TProfileStore store(path);
    const SolveEntry entry{"2027-01-04T14:00:00", 61234, 40, 9, Mover::Player};
    for (auto _ : state) {
        if (!store.Update([&](const TProfileView& now) { return QList<ProfileSectionChange>{HistoryChange(now, entry)}; }))
            state.SkipWithError("cannot write");
        state.PauseTiming();
        WriteFileFor(int(state.range(0)));
        state.ResumeTiming();
    }
}

// What opening the Statistics window reads: one snapshot, the entries and their figures.
void BM_Statistics(benchmark::State& state)
{
    TProfileStore store(WriteFileFor(int(state.range(0))));
    const size_t expected = state.range(0) == 0 ? 0 : size_t(HistoryLimit);
    for (auto _ : state) {
        const std::optional<std::vector<SolveEntry>> history = ReadHistory(store);
        if (!history || history->size() != expected) state.SkipWithError("the history was not read back");
        benchmark::DoNotOptimize(ComputeStatistics(*history));
    }
}

BENCHMARK(BM_FloorRewrite)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Solve)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Statistics)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder(qEnvironmentVariableIsEmpty("ZENTU_BENCH_DIR")
                             ? QDir::tempPath() + "/zentu-bench-XXXXXX"
                             : qEnvironmentVariable("ZENTU_BENCH_DIR") + "/zentu-bench-XXXXXX");
    Folder = folder.path();
    const QStorageInfo storage(Folder);
    std::printf("Files in %s (%s file system)\n", qPrintable(Folder), storage.fileSystemType().constData());

    const Figures figures = RunBenchmarks(argc, argv);

    const auto ms = [&](const char* name, int kind) {
        return Find(figures, std::string(name) + "/" + std::to_string(kind)).nanoseconds / 1e6;
    };
    std::printf("\n%-16s %10s %12s %12s %8s %12s %8s\n", "file", "bytes", "floor ms", "solve ms", "ratio", "statistics", "ratio");
    for (int kind = 0; kind < 5; ++kind) {
        const double floor = ms("BM_FloorRewrite", kind);
        std::printf("%-16s %10.0f %12.3f %12.3f %8.2f %12.3f %8.2f\n", Names[kind],
                    Find(figures, "BM_FloorRewrite/" + std::to_string(kind)).Counter("bytes"), floor, ms("BM_Solve", kind),
                    ms("BM_Solve", kind) / floor, ms("BM_Statistics", kind), ms("BM_Statistics", kind) / floor);
    }
    std::printf("(a solve and the Statistics window's read each aim at most twice the floor)\n");
    PrintMachine();
    return 0;
}
