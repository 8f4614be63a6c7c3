// Positions of a chosen par: every par the game offers comes out exactly, by the exact solver;
// the walks stay within their length and never turn the same wheel turn twice; a par the game
// does not offer gives nothing.

#include "puzzle/position.h"
#include "puzzle/wheel_rule.h"
#include "solver/fewest_moves.h"
#include "solver/par_position.h"

#include <QtTest>

#include <random>
#include <set>

using zentu::DialIndex;
using zentu::DistinctTurns;
using zentu::HighestPar;
using zentu::LongestWalk;
using zentu::LowestPar;
using zentu::ParFromText;
using zentu::PositionHands;
using zentu::PositionString;
using zentu::RandomPositionOfPar;
using zentu::RandomWalk;
using zentu::SolveFewestMoves;

namespace {

int Par(const PositionHands& hands) { return int(SolveFewestMoves(hands).size()); }

bool CornersAlike(const PositionHands& hands)
{
    for (int col : {-1, 1})
        for (int row : {-1, 1})
            if (hands[size_t(DialIndex(col, row))][0] != hands[size_t(DialIndex(col, row))][1]) return false;
    return true;
}

}  // namespace

class TestParPosition : public QObject {
    Q_OBJECT
private slots:
    // Each par, by a walk or by a random position: exactly that par, a position the game can
    // show (corner hands alike), and not one position over and over.
    void EachParExactly_data()
    {
        QTest::addColumn<int>("par");
        for (int par = LowestPar; par <= HighestPar; ++par) QTest::addRow("par %d", par) << par;
    }
    void EachParExactly()
    {
        QFETCH(int, par);
        std::mt19937 random(uint32_t(par) * 7919u);
        std::set<std::string> seen;
        for (int n = 0; n < 6; ++n) {
            const std::optional<PositionHands> hands = RandomPositionOfPar(par, random);
            QVERIFY(hands);
            QCOMPARE(Par(*hands), par);
            QVERIFY(CornersAlike(*hands));
            seen.insert(PositionString(*hands));
        }
        QVERIFY2(seen.size() > 1, "the same position every time");
    }

    // A par outside the 1..11 the game offers has no position: 0 would be the solved puzzle.
    void ParsOutsideTheRange_data()
    {
        QTest::addColumn<int>("par");
        for (int par : {-1, 0, 12, 30}) QTest::addRow("%d", par) << par;
    }
    void ParsOutsideTheRange()
    {
        QFETCH(int, par);
        std::mt19937 random(1);
        QVERIFY(!RandomPositionOfPar(par, random));
    }

    // A walk's par is at most its length; one or two turns are always that many, which a walk
    // that could turn the same wheel turn twice (two turns adding up to one) would break. None at
    // all is the solved puzzle.
    void WalkLimits_data()
    {
        QTest::addColumn<int>("moves");
        QTest::addColumn<int>("atMost");
        QTest::addColumn<bool>("exact");
        QTest::newRow("none") << 0 << 0 << true;
        QTest::newRow("below none") << -3 << 0 << true;
        QTest::newRow("one") << 1 << 1 << true;
        QTest::newRow("two") << 2 << 2 << true;
        QTest::newRow("longest walk") << LongestWalk << LongestWalk << false;
    }
    void WalkLimits()
    {
        QFETCH(int, moves);
        QFETCH(int, atMost);
        QFETCH(bool, exact);
        std::mt19937 random(uint32_t(moves + 100));
        for (int n = 0; n < 200; ++n) {
            const PositionHands hands = RandomWalk(moves, random);
            QVERIFY(CornersAlike(hands));
            const int par = Par(hands);
            QVERIFY2(par <= atMost, qPrintable(QString::fromStdString(PositionString(hands))));
            if (exact) QCOMPARE(par, atMost);
        }
    }

    // A walk longer than the 30 distinct turns is held to 30: it turns them all, then stops.
    void WalkBeyondEveryTurn()
    {
        std::mt19937 first(5), second(5);
        QCOMPARE(RandomWalk(DistinctTurns + 5, first), RandomWalk(DistinctTurns, second));
        QCOMPARE(first(), second());
    }

    // The text of a par as the command lines and New by Par take it.
    void ParTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("par");  // 0: no par
        for (const char* text : {"", "0", "00", "12", "99", "100", "-1", "+3", " 3", "3 ", "3a", "x", "1e1"})
            QTest::newRow(text) << text << 0;
        for (const auto& [text, par] : std::initializer_list<std::pair<const char*, int>>{{"1", 1}, {"05", 5}, {"9", 9}, {"11", 11}})
            QTest::newRow(text) << text << par;
    }
    void ParTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, par);
        QCOMPARE(ParFromText(text.toStdString()).value_or(0), par);
    }

    // The same seed gives the same positions, so that a script or a test can ask again.
    void SeedRepeats()
    {
        std::mt19937 first(42), second(42);
        for (int par : {3, 10}) QCOMPARE(RandomPositionOfPar(par, first), RandomPositionOfPar(par, second));
    }
};

QTEST_GUILESS_MAIN(TestParPosition)
#include "test_par_position.moc"
