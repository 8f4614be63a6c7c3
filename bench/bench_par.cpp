// Random positions of a chosen par: for each par 1..11, 1,000 positions made one at a time from
// a fixed seed, each timed on its own, with the median, the 99th percentile and the slowest,
// against the bounds a new game of chosen par must keep (median 100 ms, slowest 1 s). The
// solver's table is built before anything is timed, as the game has it by its first New by Par.
#include "bench/bench_support.h"
#include "solver/fewest_moves.h"
#include "solver/par_position.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

using zentu::HighestPar;
using zentu::LowestPar;
using zentu::PositionHands;
using zentu::RandomPositionOfPar;
using zentu::SolveFewestMoves;

namespace {

constexpr int Positions = 1000;
constexpr double MedianBound = 100;   // ms
constexpr double SlowestBound = 1000; // ms

double Milliseconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main()
{
    SolveFewestMoves(PositionHands{});
    std::printf("%zu positions per par, milliseconds per position:\n", size_t(Positions));
    std::printf("%4s %10s %10s %10s %10s  %s\n", "par", "median", "99th", "slowest", "mean", "bounds");
    for (int par = LowestPar; par <= HighestPar; ++par) {
        std::mt19937 random(2027u + uint32_t(par));
        std::vector<double> times;
        double total = 0;
        for (int n = 0; n < Positions; ++n) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(RandomPositionOfPar(par, random));
            times.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
            total += times.back();
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2], slowest = times.back();
        std::printf("%4d %10.3f %10.3f %10.3f %10.3f  %s\n", par, median, times[times.size() * 99 / 100], slowest,
                    total / Positions, median < MedianBound && slowest < SlowestBound ? "within" : "EXCEEDED");
    }
    PrintMachine();
    return 0;
}
