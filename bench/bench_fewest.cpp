// The fewest-moves solver on random positions, against the Autosolver's stage plan solving the
// same positions on a plain PuzzleBoard: time per position (Google Benchmark's mean of a run,
// and the median of each position timed on its own), the moves each needs, the cost of the
// first call that builds the solver's table, and the program's peak memory.
#include "bench/bench_support.h"
#include "puzzle/board.h"
#include "puzzle/position.h"
#include "puzzle/wheel_rule.h"
#include "solver/fewest_moves.h"
#include "puzzle/game.h"
#include "solver/solver_run.h"
#include "solver/solve_plan.h"
#include "tests/random_positions.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

using zentu::Game;
using zentu::IsSolved;
using zentu::PositionHands;
using zentu::PuzzleBoard;
using zentu::SolveFewestMoves;
using zentu::SolverRun;

namespace {

const std::vector<PositionHands>& Positions()
{
    static const std::vector<PositionHands> positions = RandomPositions(1000, 1985);
    return positions;
}

int FewestMoves(const PositionHands& hands)
{
    return int(SolveFewestMoves(hands).size());
}

// The stage plan's whole run on a PuzzleBoard; its move count.
int StagePlanMoves(const PositionHands& hands)
{
    PuzzleBoard board;
    Game game(board);
    game.Start(hands, 0);
    SolverRun run;
    run.Start(SolverRun::Plan::Stages);
    const int moves = PlayOut(game, run);
    return IsSolved(board) ? moves : -1;
}

// One position per iteration, the positions in turn; the moves counter is the mean per position.
template <int (*Solve)(const PositionHands&)>
void SolvePositions(benchmark::State& state)
{
    const std::vector<PositionHands>& positions = Positions();
    size_t next = 0;
    int64_t moves = 0;
    for (auto _ : state) {
        const int count = Solve(positions[next++ % positions.size()]);
        if (count < 0) state.SkipWithError("the position was left unsolved");
        moves += count;
    }
    state.counters["moves"] = benchmark::Counter(double(moves), benchmark::Counter::kAvgIterations);
}

void BM_FewestMoves(benchmark::State& state) { SolvePositions<FewestMoves>(state); }
BENCHMARK(BM_FewestMoves);

void BM_StagePlan(benchmark::State& state) { SolvePositions<StagePlanMoves>(state); }
BENCHMARK(BM_StagePlan);

double Microseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

// Each position timed on its own: the median, the slowest tenth's bound and the slowest.
struct Spread {
    double median = 0;
    double tenth = 0;
    double slowest = 0;
};

Spread TimeEach(int (*solve)(const PositionHands&))
{
    std::vector<double> times;
    for (const PositionHands& hands : Positions()) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(solve(hands));
        times.push_back(Microseconds(std::chrono::steady_clock::now() - start));
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[times.size() * 9 / 10], times.back()};
}

long PeakKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The first call builds the solver's table; it runs before anything else is measured.
    const long memoryBefore = PeakKilobytes();
    const auto start = std::chrono::steady_clock::now();
    FewestMoves(Positions().front());
    const double firstCall = Microseconds(std::chrono::steady_clock::now() - start);

    const Figures figures = RunBenchmarks(argc, argv);
    const Spread fewest = TimeEach(FewestMoves);
    const Spread plan = TimeEach(StagePlanMoves);

    const Figure& fewestRun = Find(figures, "BM_FewestMoves");
    const Figure& planRun = Find(figures, "BM_StagePlan");
    std::printf("\n%zu random positions, microseconds per position:\n", Positions().size());
    PrintRatio("fewest moves, mean of a run (against the stage plan)", fewestRun.nanoseconds / 1000,
               planRun.nanoseconds / 1000);
    PrintRatio("fewest moves, median of each timed alone (against the plan)", fewest.median, plan.median);
    std::printf("%-58s %10.3f / %10.3f\n", "fewest moves, 90th percentile / slowest", fewest.tenth,
                fewest.slowest);
    std::printf("%-58s %10.2f / %10.2f\n", "moves per position: fewest / stage plan",
                fewestRun.Counter("moves"), planRun.Counter("moves"));
    std::printf("%-58s %10.3f\n", "first call, table built (milliseconds)", firstCall / 1000);
    std::printf("%-58s %10ld\n", "peak memory growth over the run (KiB, VmHWM)", PeakKilobytes() - memoryBefore);
    PrintMachine();
    return 0;
}
