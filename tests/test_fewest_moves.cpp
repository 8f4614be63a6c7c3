// The fewest-moves solver against the real wheel-turn rule: every position one and two moves
// from solved and a spread of those three moves away, scrambles of k moves, the par of random
// positions, and the words of the command line. Every solution is played by the game's rule.

#include "puzzle/position.h"
#include "puzzle/wheel_rule.h"
#include "random_positions.h"
#include "solver/fewest_moves.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <random>
#include <thread>
#include <unordered_set>

using zentu::DialHands;
using zentu::DialIndex;
using zentu::FewestMove;
using zentu::FewestMoveText;
using zentu::IsCorner;
using zentu::PinStates;
using zentu::PositionHands;
using zentu::PositionString;
using zentu::RotatedHands;
using zentu::Rotation;
using zentu::SolveFewestMoves;
using zentu::WheelTurnRotations;

namespace {

// The 14 hours that make a position (corners by their upper hand), 4 bits each.
uint64_t PositionKey(const PositionHands& hands)
{
    uint64_t key = 0;
    for (int col = -1; col <= 1; ++col)
        for (int row = -1; row <= 1; ++row) {
            const auto& dial = hands[size_t(DialIndex(col, row))];
            key = key << 4 | uint64_t(dial[0]);
            if (!IsCorner(col, row))
                key = key << 4 | uint64_t(dial[1]);
        }
    return key;
}

struct Turn {
    PinStates pins;
    int i;
    int j;
};

PinStates PinsFromMask(int mask)
{
    return {bool(mask & 1), bool(mask & 2), bool(mask & 4), bool(mask & 8)};
}

// One wheel turn by the game's own rule: the rotations it makes for the pins, each hand turned
// as the game turns it.
PositionHands Turned(PositionHands hands, const PinStates& pins, int i, int j, int hours)
{
    for (const Rotation& r : WheelTurnRotations(i, j, pins)) {
        auto& dial = hands[size_t(DialIndex(r.col, r.row))];
        const DialHands turned = RotatedHands(IsCorner(r.col, r.row), {dial[0], dial[1]}, r.face, hours);
        dial = {turned.upper, turned.lower};
    }
    return hands;
}

PositionHands Turned(const PositionHands& from, const Turn& turn, int hours)
{
    return Turned(from, turn.pins, turn.i, turn.j, hours);
}

bool IsSolved(const PositionHands& hands)
{
    return hands == PositionHands{};
}

// One wheel turn of each distinct effect, told apart by what the real rule does to the solved
// position: of the 64 pin settings and corners, those that turn the same hands count once.
std::vector<Turn> DistinctTurns()
{
    std::vector<Turn> turns;
    std::unordered_set<uint64_t> effects;
    for (int mask = 0; mask < 16; ++mask)
        for (int j : {-1, 1})
            for (int i : {-1, 1}) {
                const Turn turn{PinsFromMask(mask), i, j};
                if (effects.insert(PositionKey(Turned({}, turn, 1))).second)
                    turns.push_back(turn);
            }
    return turns;
}

// What is wrong when the moves, played by the real rule, do not solve `hands` in exactly
// `par` moves; empty when they do.
QString SolutionFault(const PositionHands& hands, const std::vector<FewestMove>& moves, int par)
{
    const QString position = QString::fromStdString(PositionString(hands));
    if (int(moves.size()) != par)
        return position + QString(": %1 moves, expected %2").arg(moves.size()).arg(par);
    PositionHands played = hands;
    for (const FewestMove& move : moves) {
        if (move.hours < 1 || move.hours > 11 || WheelTurnRotations(move.col, move.row, move.pins).empty())
            return position + QString(": the move %1").arg(QString::fromStdString(FewestMoveText(move)));
        played = Turned(played, move.pins, move.col, move.row, move.hours);
    }
    if (!IsSolved(played))
        return position + QString(": the moves leave %1").arg(QString::fromStdString(PositionString(played)));
    return {};
}

// Solves every position on all the processor's threads (the solver keeps its scratch space per
// thread); the pars in `pars`, the first faults found (none when every solution checks out)
// returned.
QStringList SolveAll(const std::vector<PositionHands>& positions, std::vector<int>& pars,
                     const std::function<int(size_t)>& expectedPar)
{
    pars.assign(positions.size(), 0);
    const size_t threads = std::max(std::thread::hardware_concurrency(), 1u);
    std::vector<QStringList> faults(threads);
    std::vector<std::thread> workers;
    for (size_t t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (size_t n = t; n < positions.size(); n += threads) {
                const std::vector<FewestMove> moves = SolveFewestMoves(positions[n]);
                pars[n] = int(moves.size());
                const int expected = expectedPar ? expectedPar(n) : pars[n];
                const QString fault = SolutionFault(positions[n], moves, expected);
                if (!fault.isEmpty() && faults[t].size() < 5)
                    faults[t] << fault;
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    QStringList all;
    for (const QStringList& list : faults)
        all << list;
    return all;
}

} // namespace

class TestFewestMoves : public QObject {
    Q_OBJECT
private slots:
    void solvedPositionNeedsNoMove()
    {
        QVERIFY(SolveFewestMoves(PositionHands{}).empty());
    }

    // The breadth-first search from the solved position by the real rule: every position one
    // and two moves away has exactly that par, and a spread of the positions three moves away
    // (three turns that the search puts no nearer) has par 3.
    void nearPositionsHaveTheirDistanceAsPar()
    {
        const std::vector<Turn> turns = DistinctTurns();
        QCOMPARE(turns.size(), size_t(30));

        std::unordered_set<uint64_t> seen{PositionKey({})};
        std::vector<PositionHands> frontier{PositionHands{}};
        for (const int distance : {1, 2}) {
            std::vector<PositionHands> next;
            for (const PositionHands& from : frontier)
                for (const Turn& turn : turns)
                    for (int hours = 1; hours < 12; ++hours) {
                        const PositionHands to = Turned(from, turn, hours);
                        if (seen.insert(PositionKey(to)).second)
                            next.push_back(to);
                    }
            QCOMPARE(next.size(), size_t(distance == 1 ? 330 : 51651));
            std::vector<int> pars;
            const QStringList faults = SolveAll(next, pars, [&](size_t) { return distance; });
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
            frontier = std::move(next);
        }

        std::mt19937 random(3);
        std::vector<PositionHands> third;
        while (third.size() < 3000) {
            std::array<size_t, 3> picked{};
            for (size_t& p : picked)
                p = random() % turns.size();
            if (picked[0] == picked[1] || picked[1] == picked[2] || picked[0] == picked[2])
                continue;
            PositionHands hands{};
            for (size_t p : picked)
                hands = Turned(hands, turns[p], int(1 + random() % 11));
            if (!seen.count(PositionKey(hands)))
                third.push_back(hands);
        }
        std::vector<int> pars;
        const QStringList faults = SolveAll(third, pars, [](size_t) { return 3; });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // k turns of random wheels under random pins never need more than k moves to undo.
    void scrambleOfKMovesHasParAtMostK()
    {
        std::mt19937 random(11);
        std::vector<PositionHands> positions;
        std::vector<int> moves;
        for (int k = 0; k <= 14; ++k)
            for (int n = 0; n < 40; ++n) {
                PositionHands hands{};
                for (int m = 0; m < k; ++m) {
                    const Turn turn{PinsFromMask(int(random() % 16)), random() % 2 ? 1 : -1,
                                    random() % 2 ? 1 : -1};
                    hands = Turned(hands, turn, int(1 + random() % 11));
                }
                positions.push_back(hands);
                moves.push_back(k);
            }
        std::vector<int> pars;
        const QStringList faults = SolveAll(positions, pars, {});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        for (size_t n = 0; n < positions.size(); ++n)
            QVERIFY2(pars[n] <= moves[n],
                     qPrintable(QString::fromStdString(PositionString(positions[n])) +
                                QString(": par %1 after %2 moves").arg(pars[n]).arg(moves[n])));
    }

    // Random positions: no par above 12, and their mean close to 9.43, the figure known for
    // this way of counting moves (a solver that missed shorter solutions would lie above it,
    // one that counted wrongly anywhere).
    void randomPositionsHaveTheKnownPars()
    {
        const std::vector<PositionHands> positions = RandomPositions(4000, 2026);
        std::vector<int> pars;
        const QStringList faults = SolveAll(positions, pars, {});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        const double mean = std::accumulate(pars.begin(), pars.end(), 0.0) / double(pars.size());
        QVERIFY2(std::abs(mean - 9.43) < 0.05, qPrintable(QString("mean par %1").arg(mean)));
        QVERIFY(*std::max_element(pars.begin(), pars.end()) <= 12);
    }

    void moveText_data()
    {
        QTest::addColumn<int>("pins");
        QTest::addColumn<int>("i");
        QTest::addColumn<int>("j");
        QTest::addColumn<int>("hours");
        QTest::addColumn<QString>("text");
        QTest::newRow("top-left") << 0b0011 << -1 << -1 << 5 << "UUDD7+5";
        QTest::newRow("top-right") << 0b1010 << 1 << -1 << 11 << "DUDU9+11";
        QTest::newRow("bottom-left") << 0b0000 << -1 << 1 << 1 << "DDDD1+1";
        QTest::newRow("bottom-right") << 0b1111 << 1 << 1 << 6 << "UUUU3+6";
    }
    void moveText()
    {
        QFETCH(int, pins);
        QFETCH(int, i);
        QFETCH(int, j);
        QFETCH(int, hours);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(FewestMoveText({PinsFromMask(pins), i, j, hours})), text);
    }
};

QTEST_GUILESS_MAIN(TestFewestMoves)
#include "test_fewest_moves.moc"
