// The settings store: one read and one write of a key at the end of the game's own file, a
// snapshot of the whole file with the keys a restore reads from it, and
// of files of 10,000 and 20,000 lines, each against the floor of reading the same file's bytes
// (for a read) or replacing it at once with the same bytes (for a write). The store reads the
// whole file at every call and writes the whole of it at every change, so both grow linearly
// with the file: the 20,000-line figures are twice the 10,000-line ones, less a constant.
//
// The files live in ZENTU_BENCH_DIR when set, else in the system's temporary folder; a write's
// cost is mostly the file system's (the replacement is synced to disk), so say which.
#include "bench/bench_support.h"
#include "puzzle/settings_layout.h"
#include "settings/profile_store.h"

#include <QCoreApplication>
#include <QFile>
#include <tuple>

namespace Settings = zentu::Settings;

namespace {

QString Folder;

// A file as the game leaves it after a few games: the current start, a saved game, both
// records, written through the store itself.
QString GameFile()
{
    const QString path = Folder + "/zentu.ini";
    QFile::remove(path);
    TProfileStore store(path);
    store.WriteString(Settings::TempSection, Settings::TempKey, "ABCDEFGHIJKLABCDEF");
    store.WriteStrings(Settings::SavedSection, {{Settings::PositionKey, "GKDHHLCCFFAAJJBBKE0"}, {Settings::TimeKey, "93125"},
                                               {Settings::MovesKey, "57"}, {Settings::StartKey, "ABCDEFGHIJKLABCDEF"}});
    for (const char* section : {Settings::FastestSection, Settings::FewestSection})
        store.WriteStrings(section, {{Settings::TimeKey, "93125"}, {Settings::MovesKey, "57"}, {Settings::NameKey, "Cornelia Zentmeyer"},
                                     {Settings::DateKey, "03/09/1985"}, {Settings::StateKey, "LKJIHGFEDCBALKJIHG"}});
    store.WriteString("Keep", "mark", "kept");
    return path;
}

// `lines` lines in sections of ten, the key to read and write in the last one.
QString LongFile(int lines)
{
    const QString path = Folder + QString("/lines%1.ini").arg(lines);
    QByteArray text;
    for (int n = 0; n < lines - 2; ++n) {
        if (n % 10 == 0)
            text += "[Section " + QByteArray::number(n / 10) + "]\r\n";
        else
            text += "key" + QByteArray::number(n % 10) + "=a value of some length, " + QByteArray::number(n) + "\r\n";
    }
    text += "[Keep]\r\nmark=kept\r\n";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) std::printf("cannot write %s\n", qPrintable(path));
    return path;
}

QString PathFor(int lines) { return lines == 0 ? GameFile() : LongFile(lines); }

void BM_RawRead(benchmark::State& state)
{
    const QString path = PathFor(int(state.range(0)));
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) state.SkipWithError("cannot read");
        benchmark::DoNotOptimize(file.readAll());
    }
    state.counters["bytes"] = double(QFile(path).size());
}

void BM_StoreRead(benchmark::State& state)
{
    const TProfileStore store(PathFor(int(state.range(0))));
    for (auto _ : state) {
        QString value = store.ReadString("Keep", "mark", "", 64);  // DoNotOptimize takes it by reference
        if (value != "kept") state.SkipWithError("the key was not read back");
        benchmark::DoNotOptimize(value);
    }
}

// A snapshot and the four keys of a saved game read from it, as a restore reads them: one read of
// the file, then four searches of its text.
void BM_StoreSnapshot(benchmark::State& state)
{
    TProfileStore store(PathFor(int(state.range(0))));
    for (auto _ : state) {
        const std::optional<TProfileView> file = store.Snapshot();
        if (!file || file->ReadString("Keep", "mark", "", 64) != "kept") state.SkipWithError("the key was not read back");
        for (const char* key : {Settings::PositionKey, Settings::TimeKey, Settings::MovesKey, Settings::StartKey})
            benchmark::DoNotOptimize(file->ReadString(Settings::SavedSection, key, "", 30));
    }
}

// The floor of a write: the same bytes, replacing the file at once (as the store does).
void BM_RawWrite(benchmark::State& state)
{
    const QString path = PathFor(int(state.range(0)));
    QFile source(path);
    source.open(QIODevice::ReadOnly);
    const QByteArray text = source.readAll();
    for (auto _ : state)
        if (!WriteSynced(path, text)) state.SkipWithError("cannot write");
}

// Each write changes the value, so that each one really writes.
void BM_StoreWrite(benchmark::State& state)
{
    TProfileStore store(PathFor(int(state.range(0))));
    int n = 0;
    for (auto _ : state) {
        if (!store.WriteString("Keep", "mark", n++ % 2 ? "kept" : "KEPT")) state.SkipWithError("cannot write");
    }
}

BENCHMARK(BM_RawRead)->Arg(0)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreRead)->Arg(0)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreSnapshot)->Arg(0)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawWrite)->Arg(0)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreWrite)->Arg(0)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const std::unique_ptr<QTemporaryDir> folder = BenchFolder();
    Folder = folder->path();

    const Figures figures = RunBenchmarks(argc, argv);

    const auto us = [&](const char* name, int lines) {
        return Find(figures, std::string(name) + "/" + std::to_string(lines)).nanoseconds / 1000;
    };
    std::printf("\nMicroseconds for one call (game file: %.0f bytes; 10,000 lines: %.0f bytes; 20,000 lines: %.0f bytes):\n",
                Find(figures, "BM_RawRead/0").Counter("bytes"), Find(figures, "BM_RawRead/10000").Counter("bytes"),
                Find(figures, "BM_RawRead/20000").Counter("bytes"));
    for (const auto& [kind, store, raw] : {std::tuple{"read", "BM_StoreRead", "BM_RawRead"}, std::tuple{"write", "BM_StoreWrite", "BM_RawWrite"}}) {
        for (int lines : {0, 10000, 20000}) {
            const std::string label = std::string(kind) + ", " + (lines ? std::to_string(lines) + " lines" : std::string("the game's file")) +
                                      ", against the bare file " + kind;
            PrintRatio(label.c_str(), us(store, lines), us(raw, lines));
        }
        const std::string growth = std::string(kind) + ": 20,000 lines against 10,000 (linear: about 2)";
        PrintRatio(growth.c_str(), us(store, 20000), us(store, 10000));
        std::printf("%-58s %10.3f us per 1,000 lines\n", (std::string(kind) + ": slope").c_str(),
                    (us(store, 20000) - us(store, 10000)) / 10);
    }
    for (int lines : {0, 10000, 20000}) {
        const std::string label = "snapshot and five keys, " + (lines ? std::to_string(lines) + " lines" : std::string("the game's file"))
                                  + ", against one read";
        PrintRatio(label.c_str(), us("BM_StoreSnapshot", lines), us("BM_StoreRead", lines));
    }
    PrintRatio("snapshot: 20,000 lines against 10,000 (linear: about 2)", us("BM_StoreSnapshot", 20000), us("BM_StoreSnapshot", 10000));
    PrintMachine();
    return 0;
}
