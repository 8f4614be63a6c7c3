#pragma once
// What the benchmark programs share: a reporter that keeps each benchmark's real time per
// iteration (the median when it ran repeatedly) and its counters, so that a program can print
// its figures as ratios against a floor measured in the same run; and the machine they ran on.
//
// The programs measure and report; they do not judge with their exit code (a bound that is
// exceeded is printed as such).

#include "puzzle/game.h"
#include "solver/solver_run.h"

#include <QByteArray>
#include <QDir>
#include <QSaveFile>
#include <QStorageInfo>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// Plays a whole run on the game without a window, a tick at a time as the window's timer does,
// until it has nothing left to do; the number of moves played.
inline int PlayOut(zentu::Game& game, zentu::SolverRun& run)
{
    for (int moves = 0;; ++moves) {
        const zentu::SolverTick tick = run.Tick(game, true);
        if (tick.over) return moves;
        game.PlaySolverTurn(tick.move, run.Solver());
    }
}

// A fresh folder for a benchmark's files, in ZENTU_BENCH_DIR when set, else in the system's
// temporary folder; it says which file system that is, since the figures depend on it.
inline std::unique_ptr<QTemporaryDir> BenchFolder()
{
    const QString parent = qEnvironmentVariableIsEmpty("ZENTU_BENCH_DIR") ? QDir::tempPath() : qEnvironmentVariable("ZENTU_BENCH_DIR");
    auto folder = std::make_unique<QTemporaryDir>(parent + "/zentu-bench-XXXXXX");
    std::printf("Files in %s (%s file system)\n", qPrintable(folder->path()), QStorageInfo(folder->path()).fileSystemType().constData());
    return folder;
}

// The floor of a change of a settings file: `text` replacing the file at once and synced to disk
// (QSaveFile), with nothing read or edited. False when it could not be written.
inline bool WriteSynced(const QString& path, const QByteArray& text)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

struct Figure {
    double nanoseconds = 0;  // real time per iteration
    std::map<std::string, double> counters;
    double Counter(const std::string& name) const
    {
        const auto found = counters.find(name);
        return found == counters.end() ? 0 : found->second;
    }
};
using Figures = std::map<std::string, Figure>;

class FigureReporter : public benchmark::ConsoleReporter {
    // A run that failed or was skipped leaves no figure. Google Benchmark 1.7 (Debian 12) tells
    // it by error_occurred, 1.8 and later (Debian 13) by skipped.
    template <typename R>
    static bool Failed(const R& run)
    {
        if constexpr (requires { run.skipped; })
            return static_cast<bool>(run.skipped);
        else
            return run.error_occurred;
    }

public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (Failed(run)) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            const std::string name = run.run_name.str();
            if (!median && medians_.count(name)) continue;
            Figure figure;
            figure.nanoseconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
            for (const auto& [key, counter] : run.counters) figure.counters[key] = counter.value;
            figures_[name] = figure;
            if (median) medians_[name] = true;
        }
    }
    const Figures& Results() const { return figures_; }

private:
    Figures figures_;
    std::map<std::string, bool> medians_;
};

// Runs the registered benchmarks (command-line options as Google Benchmark takes them). Unless
// told otherwise each runs five times and its median counts, the repetitions of all of them in a
// random order, so that a shared machine's slow moments fall on a floor and on what is measured
// against it alike.
inline Figures RunBenchmarks(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    bool repetitionsGiven = false;
    for (const char* arg : args) repetitionsGiven = repetitionsGiven || std::string(arg).rfind("--benchmark_repetitions", 0) == 0;
    static char repetitions[] = "--benchmark_repetitions=5";
    static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    static char interleaved[] = "--benchmark_enable_random_interleaving=true";
    if (!repetitionsGiven) args.insert(args.begin() + 1, {repetitions, aggregatesOnly, interleaved});
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.Results();
}

inline std::string CpuModel()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);) {
        if (line.rfind("model name", 0) == 0) {
            const auto colon = line.find(':');
            return colon == std::string::npos ? line : line.substr(colon + 2);
        }
    }
    return "unknown";
}

inline void PrintMachine()
{
    std::printf("\nMachine: %ld processors (nproc), %s\n", sysconf(_SC_NPROCESSORS_ONLN), CpuModel().c_str());
}

// A copy, not a reference: callers name it by a string made for the call.
inline Figure Find(const Figures& figures, const std::string& name)
{
    const auto found = figures.find(name);
    if (found == figures.end()) std::printf("(no figure for %s)\n", name.c_str());
    return found == figures.end() ? Figure() : found->second;
}

// "label: value / floor = ratio", with the verdict when there is a bound.
inline void PrintRatio(const char* label, double value, double floor, double bound = 0)
{
    const double ratio = floor > 0 ? value / floor : 0;
    std::printf("%-58s %10.3f / %10.3f = %6.2f", label, value, floor, ratio);
    if (bound > 0) std::printf("  (at most %.1f: %s)", bound, ratio <= bound ? "within" : "OVER");
    std::printf("\n");
}
