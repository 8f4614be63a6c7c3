// The solve history's entries, where a new one goes, and the figures the Statistics window
// shows, as plain values.
#include "puzzle/statistics.h"

#include <QtTest>

using zentu::ComputeStatistics;
using zentu::HistoryEntries;
using zentu::HistoryLimit;
using zentu::HistoryWrite;
using zentu::HistoryWritesFor;
using zentu::Mover;
using zentu::ParseSolveEntry;
using zentu::PlotGame;
using zentu::PlottedGames;
using zentu::RecentGames;
using zentu::SolveEntry;
using zentu::SolveEntryText;
using zentu::SolveFigures;
using zentu::SolveStatistics;

namespace {

using Slots = zentu::StoredHistory;

constexpr const char* Day = "2026-12-21T10:00:00";

SolveEntry Player(int32_t elapsed, int moves, int par, const char* when = Day)
{
    return {when, elapsed, moves, par, Mover::Player};
}

SolveEntry By(Mover who) { return {"2026-12-21T10:00:00", 1000, 5, 3, who}; }

// Keys 1..count in use with the entries of games 1..count (game k took k seconds), views into
// texts made once.
Slots Filled(int count)
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> made;
        for (int k = 1; k <= HistoryLimit; ++k) made.push_back(SolveEntryText(Player(k * 1000, 10, 4)));
        return made;
    }();
    Slots stored(HistoryLimit);
    for (int k = 1; k <= count; ++k) stored[k - 1] = texts[size_t(k - 1)];
    return stored;
}

}  // namespace

Q_DECLARE_METATYPE(SolveFigures)
Q_DECLARE_METATYPE(std::vector<SolveEntry>)

class TestStatistics : public QObject {
    Q_OBJECT
private slots:
    // What reads as an entry: each solver's name, the limits of every field, dates that exist.
    // Guards against a damaged or hand-written line that becomes a figure.
    void parseEntry_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("player") << "2026-12-21T09:05:07,83250,14,9,player" << true;
        QTest::newRow("autosolver") << "2026-12-21T09:05:07,83250,40,9,autosolver" << true;
        QTest::newRow("optimal") << "2026-12-21T09:05:07,1200,9,9,optimal" << true;
        QTest::newRow("hint") << "2026-12-21T09:05:07,61000,12,9,hint" << true;
        QTest::newRow("largest values") << "9999-12-31T23:59:59,2147483647,32767,32767,player" << true;
        QTest::newRow("zeros") << "2000-01-01T00:00:00,0,0,0,player" << true;
        QTest::newRow("leap day") << "2024-02-29T12:00:00,1,1,1,player" << true;
        QTest::newRow("no leap day") << "2023-02-29T12:00:00,1,1,1,player" << false;
        QTest::newRow("no leap day in 1900") << "1900-02-29T12:00:00,1,1,1,player" << false;
        QTest::newRow("leap day in 2000") << "2000-02-29T12:00:00,1,1,1,player" << true;
        QTest::newRow("31 April") << "2026-04-31T12:00:00,1,1,1,player" << false;
        QTest::newRow("month 13") << "2026-13-01T12:00:00,1,1,1,player" << false;
        QTest::newRow("day 0") << "2026-01-00T12:00:00,1,1,1,player" << false;
        QTest::newRow("hour 24") << "2026-01-01T24:00:00,1,1,1,player" << false;
        QTest::newRow("second 60") << "2026-01-01T12:00:60,1,1,1,player" << false;
        QTest::newRow("blank for T") << "2026-01-01 12:00:00,1,1,1,player" << false;
        QTest::newRow("date only") << "2026-01-01,1,1,1,player" << false;
        QTest::newRow("time past 32 bits") << "2026-01-01T12:00:00,2147483648,1,1,player" << false;
        QTest::newRow("moves past 16 bits") << "2026-01-01T12:00:00,1,32768,1,player" << false;
        QTest::newRow("negative par") << "2026-01-01T12:00:00,1,1,-1,player" << false;
        QTest::newRow("plus sign") << "2026-01-01T12:00:00,+1,1,1,player" << false;
        QTest::newRow("blank in a number") << "2026-01-01T12:00:00,1 ,1,1,player" << false;
        QTest::newRow("hexadecimal") << "2026-01-01T12:00:00,$10,1,1,player" << false;
        QTest::newRow("empty field") << "2026-01-01T12:00:00,,1,1,player" << false;
        QTest::newRow("missing field") << "2026-01-01T12:00:00,1,1,player" << false;
        QTest::newRow("extra field") << "2026-01-01T12:00:00,1,1,1,player,x" << false;
        QTest::newRow("solver in capitals") << "2026-01-01T12:00:00,1,1,1,Player" << false;
        QTest::newRow("unknown solver") << "2026-01-01T12:00:00,1,1,1,robot" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("a note") << "my best week" << false;
    }
    void parseEntry()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const std::optional<SolveEntry> entry = ParseSolveEntry(text.toStdString());
        QCOMPARE(entry.has_value(), valid);
        if (valid) QCOMPARE(QString::fromStdString(SolveEntryText(*entry)), text);
    }

    void entryFields()
    {
        const std::optional<SolveEntry> entry = ParseSolveEntry("2026-12-21T09:05:07,83250,14,9,optimal");
        QVERIFY(entry);
        QCOMPARE(*entry, (SolveEntry{"2026-12-21T09:05:07", 83250, 14, 9, Mover::OptimalSolver}));
    }

    // Where a new entry goes: after the highest key in use, whatever it holds; at the limit every
    // value moves down one key and the oldest goes. Guards against an entry that overwrites one,
    // a history that grows past its limit, and a player's line that is lost before its turn.
    void newEntryKeys()
    {
        const SolveEntry entry = Player(7000, 12, 8);
        const std::string text = SolveEntryText(entry);
        QCOMPARE(HistoryWritesFor(Slots(HistoryLimit), text), (std::vector<HistoryWrite>{{1, text}}));
        QCOMPARE(HistoryWritesFor(Filled(3), text), (std::vector<HistoryWrite>{{4, text}}));

        Slots gap = Filled(2);
        gap[5] = "a note of mine";  // key 6, no entry, still in use
        QCOMPARE(HistoryWritesFor(gap, text), (std::vector<HistoryWrite>{{7, text}}));
        QCOMPARE(HistoryWritesFor(Filled(HistoryLimit - 1), text), (std::vector<HistoryWrite>{{HistoryLimit, text}}));

        Slots full = Filled(HistoryLimit);
        full[499] = "kept while it moves";  // key 500
        full[699].reset();                  // key 700 missing
        const std::vector<HistoryWrite> writes = HistoryWritesFor(full, text);
        QCOMPARE(int(writes.size()), HistoryLimit);
        for (int key = 1; key <= HistoryLimit; ++key) QCOMPARE(writes[key - 1].key, key);
        QCOMPARE(writes[0].value, *full[1]);            // game 2 is the oldest now
        QCOMPARE(writes[498].value, std::string_view("kept while it moves"));
        QCOMPARE(writes[698].value, std::string_view());     // the missing key 700, now no entry at 699
        QCOMPARE(writes[998].value, *full[999]);        // game 1000
        QCOMPARE(writes[999].value, std::string_view(text));

        // Appending to a full history keeps it at the limit, newest last.
        Slots after(HistoryLimit);
        for (const HistoryWrite& write : HistoryWritesFor(Filled(HistoryLimit), text)) after[write.key - 1] = write.value;
        const std::vector<SolveEntry> entries = HistoryEntries(after);
        QCOMPARE(int(entries.size()), HistoryLimit);
        QCOMPARE(entries.front().elapsed, 2000);
        QCOMPARE(entries.back(), entry);
    }

    // The entries among the stored, in key order, anything else skipped.
    void entriesSkipWhatIsNoEntry()
    {
        const std::string player = SolveEntryText(Player(3000, 9, 7)), autosolver = SolveEntryText(By(Mover::Autosolver));
        Slots stored(HistoryLimit);
        stored[0] = player;
        stored[1] = "2026-02-30T10:00:00,1,1,1,player";
        stored[2] = "";
        stored[4] = autosolver;
        QCOMPARE(HistoryEntries(stored), (std::vector<SolveEntry>{Player(3000, 9, 7), By(Mover::Autosolver)}));
        QVERIFY(HistoryEntries(Slots(HistoryLimit)).empty());
    }

    // The figures of the player's own solves: counts by solver, best, median (the mean of the two
    // middle ones for an even count), mean, moves over par; the last ten alone; solver games left
    // out of every figure.
    void figures_data()
    {
        QTest::addColumn<std::vector<SolveEntry>>("history");
        QTest::addColumn<int>("player");
        QTest::addColumn<int>("autosolver");
        QTest::addColumn<int>("optimal");
        QTest::addColumn<SolveFigures>("all");
        QTest::addColumn<SolveFigures>("recent");

        QTest::newRow("empty") << std::vector<SolveEntry>{} << 0 << 0 << 0 << SolveFigures{} << SolveFigures{};
        const SolveFigures one = {1, 61000, 61000, 61000, 12, 12, 12, 3, Day, Day};
        QTest::newRow("one game") << std::vector<SolveEntry>{Player(61000, 12, 9)} << 1 << 0 << 0 << one << one;
        QTest::newRow("only solver games")
            << std::vector<SolveEntry>{By(Mover::Autosolver), By(Mover::OptimalSolver), By(Mover::Autosolver)} << 0 << 2
            << 1 << SolveFigures{} << SolveFigures{};
        const SolveFigures ties = {4, 2000, 3000, 3500, 8, 9.5, 9.5, 2, Day, Day};
        QTest::newRow("ties and an even count")
            << std::vector<SolveEntry>{Player(2000, 8, 6), Player(3000, 11, 9), By(Mover::OptimalSolver), Player(3000, 8, 6),
                                       Player(6000, 11, 9)}
            << 4 << 0 << 1 << ties << ties;
        const SolveFigures odd = {3, 1000, 4000, 5000, 5, 7, 8, 1, Day, Day};
        QTest::newRow("odd count, unsorted")
            << std::vector<SolveEntry>{Player(4000, 12, 9), Player(1000, 7, 7), Player(10000, 5, 5)} << 3 << 0 << 0
            << odd << odd;

        // Twelve games: the first two (fast, few moves) are not among the last ten.
        std::vector<SolveEntry> twelve{Player(500, 3, 3), Player(600, 4, 3)};
        for (int k = 1; k <= 10; ++k) twelve.push_back(Player(k * 1000, 10 + k, 10));
        twelve.insert(twelve.begin() + 5, By(Mover::Autosolver));
        const SolveFigures recent = {10, 1000, 5500, 5500, 11, 15.5, 15.5, 5.5, Day, Day};
        const SolveFigures all = {12, 500, 4500, (500 + 600 + 55000) / 12.0, 3, 14.5, (3 + 4 + 155) / 12.0,
                                        (0 + 1 + 55) / 12.0, Day, Day};
        QTest::newRow("last ten of twelve") << twelve << 12 << 1 << 0 << all << recent;
    }
    void figures()
    {
        QFETCH(std::vector<SolveEntry>, history);
        QFETCH(int, player);
        QFETCH(int, autosolver);
        QFETCH(int, optimal);
        QFETCH(SolveFigures, all);
        QFETCH(SolveFigures, recent);
        const SolveStatistics stats = ComputeStatistics(history);
        QCOMPARE(stats.playerSolves, player);
        QCOMPARE(stats.autosolverSolves, autosolver);
        QCOMPARE(stats.optimalSolves, optimal);
        QVERIFY(stats.all == all);
        QVERIFY(stats.recent == recent);
        QCOMPARE(int(stats.plot.size()), player);
    }

    // Games solved after a hint are counted apart and keep out of the player's own figures and
    // plots, so that a helped game never betters them.
    void hintGamesApart()
    {
        std::vector<SolveEntry> history{Player(9000, 12, 9), By(Mover::Hint), Player(7000, 10, 8), By(Mover::Hint),
                                        By(Mover::OptimalSolver)};
        history[1].moves = history[3].moves = 1;
        const SolveStatistics stats = ComputeStatistics(history);
        QCOMPARE(stats.hintSolves, 2);
        QCOMPARE(stats.optimalSolves, 1);
        QCOMPARE(stats.playerSolves, 2);
        QCOMPARE(stats.all.bestMoves, 10);
        QCOMPARE(int(stats.plot.size()), 2);
        QCOMPARE(ParseSolveEntry(SolveEntryText(history[1])), std::optional<SolveEntry>(history[1]));
    }

    // The total counts every game, the solvers' too; each best carries the date of the game that
    // set it: the first of equal bests, not a later one that only matched it, and in the last ten
    // the best among them, not the older record. Guards against a date taken from the wrong game.
    void totalAndDateOfEachBest()
    {
        std::vector<SolveEntry> history{Player(9000, 14, 9, "2026-01-01T08:00:00"),
                                        Player(5000, 20, 9, "2026-01-02T08:00:00"),
                                        By(Mover::Autosolver),
                                        Player(5000, 12, 9, "2026-01-03T08:00:00"),
                                        Player(7000, 12, 9, "2026-01-04T08:00:00"),
                                        By(Mover::OptimalSolver)};
        for (int k = 0; k < RecentGames - 1; ++k) history.push_back(Player(6000 + k, 13, 9, "2026-02-01T08:00:00"));
        history.push_back(Player(6000, 13, 9, "2026-03-01T08:00:00"));
        const SolveStatistics stats = ComputeStatistics(history);
        QCOMPARE(stats.TotalSolves(), int(history.size()));
        QCOMPARE(stats.all.bestTimeWhen, std::string("2026-01-02T08:00:00"));
        QCOMPARE(stats.all.bestMovesWhen, std::string("2026-01-03T08:00:00"));
        QCOMPARE(stats.recent.bestTime, 6000);
        QCOMPARE(stats.recent.bestTimeWhen, std::string("2026-02-01T08:00:00"));
        QCOMPARE(stats.recent.bestMovesWhen, std::string("2026-02-01T08:00:00"));
        QCOMPARE(ComputeStatistics({}).TotalSolves(), 0);
    }

    // The plots show the player's last hundred solves, oldest first, each with its own par and
    // time; solver games and older games are not drawn. The cap of the file and the plots work
    // together: a full history of a thousand games plots its newest hundred.
    void plotOfTheLastHundred()
    {
        const std::string optimal = SolveEntryText(By(Mover::OptimalSolver));
        Slots stored = Filled(HistoryLimit);
        stored[HistoryLimit - 1] = optimal;
        const SolveStatistics stats = ComputeStatistics(HistoryEntries(stored));
        QCOMPARE(stats.playerSolves, HistoryLimit - 1);
        QCOMPARE(stats.optimalSolves, 1);
        QCOMPARE(int(stats.plot.size()), PlottedGames);
        QCOMPARE(stats.plot.front(), (PlotGame{10, 4, 900 * 1000}));
        QCOMPARE(stats.plot.back(), (PlotGame{10, 4, 999 * 1000}));
        QCOMPARE(stats.recent.bestTime, 990 * 1000);
        QCOMPARE(stats.all.bestTime, 1000);
        QCOMPARE(stats.all.medianTime, 500 * 1000.0);
    }
};

QTEST_APPLESS_MAIN(TestStatistics)
#include "test_statistics.moc"
