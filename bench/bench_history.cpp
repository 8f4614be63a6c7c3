// The solve history ([History]) on files of every size the store takes: a solve's change (its
// entry added under the lock, the oldest dropped at the 1,000-entry cap, the whole file written
// and synced) and the read that opens the Statistics window (a snapshot, the entries and their
// figures), each against the floor of one synced rewrite of the same file with the same bytes
// (QSaveFile). The history is read in one pass over the file, and a solve's change makes only the
// section's own lines anew, in the buffer the file was read into, so both stay within a small
// multiple of the floor at every size.
//
// The same solve is also made in the real game's window (offscreen): the solving wheel turn, the
// solved dialog and the name question for the records it beats, answered at once, and the one
// change of the file that keeps them, until the turn returns.
//
// Files: the game's own with an empty history, the same with the full 1,000 entries, files of 1,
// 4 and 8 MiB (the store's limit, less room for a change) of other sections with a full history
// at the end, and the 8 MiB file with its history first, so that all the rest moves. They live
// in ZENTU_BENCH_DIR when set, else in the system's temporary folder.
#include "app/puzzle_app.h"
#include "app/puzzle_window.h"
#include "bench/bench_support.h"
#include "platform/dialog.h"
#include "platform/system_clock.h"
#include "records/solve_history.h"
#include "settings/profile_store.h"

#include <QApplication>
#include <QFile>

using zentu::ComputeStatistics;
using zentu::HistoryLimit;
using zentu::Mover;
using zentu::PositionHands;
using zentu::SavedGame;
using zentu::SolveEntry;

namespace {

QString Folder;
TPuzzleWindow* Window = nullptr;  // the game's, its settings file Folder/zentu.ini

constexpr const char* Names[] = {"empty history", "1,000 entries", "1 MiB", "4 MiB", "8 MiB", "8 MiB, history first"};
constexpr qsizetype Sizes[] = {0, 0, 1 << 20, 4 << 20, (8 << 20) - (64 << 10), (8 << 20) - (64 << 10)};
constexpr int Kinds = int(std::size(Names));
constexpr int HistoryFirst = 5;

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

// The bytes of file `kind` (an index into Names), made once.
const QByteArray& FileText(int kind)
{
    static QByteArray texts[std::size(Names)];
    QByteArray& text = texts[kind];
    if (!text.isEmpty()) return text;
    text = GameSections();
    if (kind == 0) return text;
    if (kind == HistoryFirst) text += FullHistory();
    for (int n = 0; text.size() + (kind == HistoryFirst ? 0 : 42 * 1024) < Sizes[kind]; ++n)
        text += "[Other " + QByteArray::number(n) + "]\r\nnote=a line of another program's, kept as it is\r\n";
    return kind == HistoryFirst ? text : text += FullHistory();
}

// Writes file `kind` synced, as a change leaves it, so that no unsynced bytes of the bench's own
// are left for the next timed sync to carry.
QString WriteFileFor(int kind)
{
    const QString path = Folder + QString("/history%1.ini").arg(kind);
    if (!WriteSynced(path, FileText(kind))) std::printf("cannot write %s\n", qPrintable(path));
    return path;
}

void BM_FloorRewrite(benchmark::State& state)
{
    const QString path = WriteFileFor(int(state.range(0)));
    const QByteArray& text = FileText(int(state.range(0)));
    for (auto _ : state)
        if (!WriteSynced(path, text)) state.SkipWithError("cannot write");
    state.counters["bytes"] = double(text.size());
}

// The solve's change, as the solved dialog makes it; the file is put back between two solves,
// outside the time, so that each solve meets the same file.
void BM_Solve(benchmark::State& state)
{
    const QString path = WriteFileFor(int(state.range(0)));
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

// The solve in the game's window. Between two solves, outside the time, the file is put back and
// the game brought one wheel turn from solved, 1 s and 5 moves into it: faster and fewer than
// the file's records, so that the name is asked for and both records are kept with the entry.
void BM_SolveInWindow(benchmark::State& state)
{
    const int kind = int(state.range(0));
    const QString path = Folder + "/zentu.ini";
    zentu::Game& game = Window->CurrentGame();
    const size_t entries = kind == 0 ? 1 : size_t(HistoryLimit);
    for (auto _ : state) {
        state.PauseTiming();
        if (!WriteSynced(path, FileText(kind))) state.SkipWithError("cannot write");
        game.Restore(SavedGame{PositionHands{}, false, true, 0, 0, PositionHands{}}, GetTickCount());
        Window->TurnWheel(16, 16, -1);
        game.Restore(SavedGame{game.Position(), false, false, 1000, 5, game.Position()}, GetTickCount());
        state.ResumeTiming();
        Window->TurnWheel(16, 16, 1);
        state.PauseTiming();
        TProfileStore store(path);
        if (game.Position() != PositionHands{}) state.SkipWithError("the turn did not solve the puzzle");
        else if (const auto history = ReadHistory(store); !history || history->size() != entries || history->back().elapsed > 2000)
            state.SkipWithError("the solve was not kept");
        else if (store.ReadString("Fewest", "moves", "", 10) != "6") state.SkipWithError("the record was not kept");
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

BENCHMARK(BM_FloorRewrite)->DenseRange(0, Kinds - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Solve)->DenseRange(0, Kinds - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Statistics)->DenseRange(0, Kinds - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveInWindow)->DenseRange(0, Kinds - 1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QTemporaryDir> folder = BenchFolder();
    Folder = folder->path();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Folder));
    QApplication qtApplication(argc, argv);
    auto application = std::make_unique<TPuzzleApp>();
    application->SetModalAnswerer([](const ModalRequest& request) {  // every question answered OK at once
        if (request.kind == ModalKind::Dialog && request.dialog) request.dialog->Command(IDOK);
        return request.kind == ModalKind::PopupMenu ? 0 : int(IDOK);
    });
    application->InitInstance();
    Window = application->PuzzleWindow();
    QApplication::processEvents();

    const Figures figures = RunBenchmarks(argc, argv);

    const auto ms = [&](const char* name, int kind) {
        return Find(figures, std::string(name) + "/" + std::to_string(kind)).nanoseconds / 1e6;
    };
    std::printf("\n%-22s %10s %10s %10s %7s %10s %7s %10s %7s\n", "file", "bytes", "floor ms", "solve ms", "ratio",
                "statistics", "ratio", "in window", "ratio");
    for (int kind = 0; kind < Kinds; ++kind) {
        const double floor = ms("BM_FloorRewrite", kind);
        std::printf("%-22s %10.0f %10.3f %10.3f %7.2f %10.3f %7.2f %10.3f %7.2f\n", Names[kind],
                    Find(figures, "BM_FloorRewrite/" + std::to_string(kind)).Counter("bytes"), floor, ms("BM_Solve", kind),
                    ms("BM_Solve", kind) / floor, ms("BM_Statistics", kind), ms("BM_Statistics", kind) / floor,
                    ms("BM_SolveInWindow", kind), ms("BM_SolveInWindow", kind) / floor);
    }
    std::printf("(a solve and the Statistics window's read each aim at most twice the floor; the solve in the window\n"
                " adds the solved dialog, the records' check and the name question to it)\n");
    PrintMachine();
    return 0;
}
