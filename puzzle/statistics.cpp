#include "puzzle/statistics.h"

#include <algorithm>
#include <numeric>

namespace zentu {

namespace {

// Plain decimal digits (no sign, no blanks) within 0..max.
std::optional<int64_t> Number(std::string_view text, int64_t max)
{
    if (text.empty() || text.size() > 10) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > max) return std::nullopt;
    return value;
}

int DaysInMonth(int64_t year, int64_t month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// YYYY-MM-DDTHH:MM:SS of a date and time that exist.
bool IsDateTime(std::string_view text)
{
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return false;
    const auto year = Number(text.substr(0, 4), 9999), month = Number(text.substr(5, 2), 12),
               day = Number(text.substr(8, 2), 31), hour = Number(text.substr(11, 2), 23),
               minute = Number(text.substr(14, 2), 59), second = Number(text.substr(17, 2), 59);
    return year && month && day && hour && minute && second && *month >= 1 && *day >= 1
           && *day <= DaysInMonth(*year, *month);
}

std::optional<Mover> MoverOf(std::string_view name)
{
    for (Mover who : {Mover::Player, Mover::Autosolver, Mover::OptimalSolver, Mover::Hint})
        if (name == MoverName(who)) return who;
    return std::nullopt;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Mean(const std::vector<double>& values)
{
    return std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

SolveFigures FiguresOf(std::vector<const SolveEntry*>::const_iterator first,
                       std::vector<const SolveEntry*>::const_iterator last)
{
    SolveFigures figures;
    figures.games = int(last - first);
    if (figures.games == 0) return figures;
    std::vector<double> times, moves, overPar;
    for (auto it = first; it != last; ++it) {
        times.push_back((*it)->elapsed);
        moves.push_back((*it)->moves);
        overPar.push_back((*it)->moves - (*it)->par);
    }
    // min_element finds the first of equal bests: the game that set the best, not one that matched it.
    const SolveEntry& fastest = **std::min_element(first, last, [](auto a, auto b) { return a->elapsed < b->elapsed; });
    const SolveEntry& fewest = **std::min_element(first, last, [](auto a, auto b) { return a->moves < b->moves; });
    figures.bestTime = fastest.elapsed;
    figures.bestTimeWhen = fastest.when;
    figures.medianTime = Median(times);
    figures.meanTime = Mean(times);
    figures.bestMoves = fewest.moves;
    figures.bestMovesWhen = fewest.when;
    figures.medianMoves = Median(moves);
    figures.meanMoves = Mean(moves);
    figures.meanOverPar = Mean(overPar);
    return figures;
}

}  // namespace

std::string_view MoverName(Mover who)
{
    switch (who) {
    case Mover::Autosolver: return "autosolver";
    case Mover::OptimalSolver: return "optimal";
    case Mover::Hint: return "hint";
    case Mover::Player: break;
    }
    return "player";
}

std::string SolveEntryText(const SolveEntry& entry)
{
    return entry.when + ',' + std::to_string(entry.elapsed) + ',' + std::to_string(entry.moves) + ','
           + std::to_string(entry.par) + ',' + std::string(MoverName(entry.who));
}

std::optional<SolveEntry> ParseSolveEntry(std::string_view text)
{
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (fields.size() != 5 || !IsDateTime(fields[0])) return std::nullopt;
    const auto elapsed = Number(fields[1], INT32_MAX), moves = Number(fields[2], INT16_MAX),
               par = Number(fields[3], INT16_MAX);
    const auto who = MoverOf(fields[4]);
    if (!elapsed || !moves || !par || !who) return std::nullopt;
    return SolveEntry{std::string(fields[0]), int32_t(*elapsed), int(*moves), int(*par), *who};
}

std::vector<HistoryWrite> HistoryWritesFor(const StoredHistory& stored, std::string_view entryText)
{
    int highest = 0;
    for (int key = 1; key <= std::min(int(stored.size()), HistoryLimit); ++key)
        if (stored[key - 1]) highest = key;
    if (highest < HistoryLimit) return {{highest + 1, entryText}};
    std::vector<HistoryWrite> writes;
    writes.reserve(HistoryLimit);
    for (int key = 1; key < HistoryLimit; ++key) writes.push_back({key, stored[key].value_or(std::string_view())});
    writes.push_back({HistoryLimit, entryText});
    return writes;
}

std::vector<SolveEntry> HistoryEntries(const StoredHistory& stored)
{
    std::vector<SolveEntry> entries;
    for (const std::optional<std::string_view>& slot : stored)
        if (slot)
            if (std::optional<SolveEntry> entry = ParseSolveEntry(*slot)) entries.push_back(std::move(*entry));
    return entries;
}

SolveStatistics ComputeStatistics(const std::vector<SolveEntry>& history)
{
    SolveStatistics stats;
    std::vector<const SolveEntry*> own;
    for (const SolveEntry& entry : history) {
        switch (entry.who) {
        case Mover::Player: own.push_back(&entry); break;
        case Mover::Autosolver: ++stats.autosolverSolves; break;
        case Mover::OptimalSolver: ++stats.optimalSolves; break;
        case Mover::Hint: ++stats.hintSolves; break;
        }
    }
    stats.playerSolves = int(own.size());
    stats.all = FiguresOf(own.cbegin(), own.cend());
    stats.recent = FiguresOf(own.cend() - std::min<ptrdiff_t>(RecentGames, ptrdiff_t(own.size())), own.cend());
    for (auto it = own.cend() - std::min<ptrdiff_t>(PlottedGames, ptrdiff_t(own.size())); it != own.cend(); ++it)
        stats.plot.push_back({(*it)->moves, (*it)->par, (*it)->elapsed});
    return stats;
}

}  // namespace zentu
