// The hint as data and as a sentence: its move, played by the game's rule, takes the par down by
// one and brings the corner's hand to the hour it names; it flips no pin when the pins already
// stand for a move of an optimal solution; the sentence names the flips and the turn the way a
// player reads them.

#include "puzzle/board.h"
#include "puzzle/move.h"
#include "solver/fewest_moves.h"
#include "solver/hint.h"
#include "solver/par_position.h"

#include <QtTest>

#include <random>

using zentu::ChooseHint;
using zentu::DialIndex;
using zentu::GameState;
using zentu::HighestPar;
using zentu::Hint;
using zentu::HintText;
using zentu::LowestPar;
using zentu::PinStates;
using zentu::PositionHands;
using zentu::PuzzleBoard;
using zentu::RandomPositionOfPar;
using zentu::SolveFewestMoves;
using zentu::TurnWheel;

namespace {

constexpr PinStates AllUp{true, true, true, true};
constexpr PinStates AllDown{false, false, false, false};

int Par(const PositionHands& hands) { return int(SolveFewestMoves(hands).size()); }

// The position after the hint's move: its pins set, its wheel turned by the game's rule.
PositionHands Played(const PositionHands& hands, const Hint& hint)
{
    PuzzleBoard board;
    board.SetPosition(hands);
    board.SetPins(hint.pins);
    GameState state;
    TurnWheel(board, state, hint.col, hint.row, hint.hours);
    return board.Position();
}

}  // namespace

class TestHint : public QObject {
    Q_OBJECT
private slots:
    // Positions of every par, the pins as they stand anyhow: the hint is a move of an optimal
    // solution (one fewer to go after it), and its corner's hand reaches the hour it names.
    void HintIsAnOptimalFirstMove_data()
    {
        QTest::addColumn<int>("par");
        for (int par = LowestPar; par <= HighestPar; ++par) QTest::addRow("par %d", par) << par;
    }
    void HintIsAnOptimalFirstMove()
    {
        QFETCH(int, par);
        std::mt19937 random{uint32_t(par)};
        for (int n = 0; n < 4; ++n) {
            const PositionHands hands = *RandomPositionOfPar(par, random);
            const PinStates pins{bool(random() & 1), bool(random() & 1), bool(random() & 1), bool(random() & 1)};
            const std::optional<Hint> hint = ChooseHint(hands, pins);
            QVERIFY(hint);
            QVERIFY(hint->hours >= 1 && hint->hours <= 11);
            const PositionHands after = Played(hands, *hint);
            QCOMPARE(Par(after), par - 1);
            QCOMPARE(int(after[size_t(DialIndex(hint->col, hint->row))][0]), hint->reach);
        }
    }

    // Two moves to go, one with every pin up and one with every pin down: the hint takes the one
    // the pins stand for, so that the player flips nothing.
    void HintKeepsThePinsWherePossible()
    {
        PuzzleBoard board;
        GameState state;
        board.SetPins(AllUp);
        TurnWheel(board, state, -1, -1, 3);
        board.SetPins(AllDown);
        TurnWheel(board, state, 1, 1, 5);
        const PositionHands hands = board.Position();
        for (const PinStates& pins : {AllUp, AllDown}) {
            const std::optional<Hint> hint = ChooseHint(hands, pins);
            QVERIFY(hint);
            QCOMPARE(hint->pins, pins);
            QVERIFY(QString::fromStdString(HintText(hint, pins)).startsWith("Hint: turn the "));
        }
    }

    void SolvedPositionHasNoHint()
    {
        QVERIFY(!ChooseHint(PositionHands{}, AllUp));
        QCOMPARE(HintText(std::nullopt, AllUp), std::string("Hint: the puzzle is solved"));
    }

    // The sentence: the pins that must change, by direction, then the turn the shorter way round.
    void Sentences_data()
    {
        QTest::addColumn<int>("wanted");  // pins as the move wants them, bits top-left .. bottom-right
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("hours");
        QTest::addColumn<QString>("text");
        // The pins stand all up.
        QTest::newRow("no flip") << 0b1111 << -1 << 1 << 4 << "Hint: turn the bottom-left wheel 4 hours clockwise";
        QTest::newRow("one down") << 0b1110 << 1 << 1 << 4
                                  << "Hint: flip the top-left pin down, then turn the bottom-right wheel 4 hours clockwise";
        QTest::newRow("two down") << 0b0110 << 1 << -1 << 2
                                  << "Hint: flip the top-left and bottom-right pins down, then turn the top-right wheel 2 hours clockwise";
        QTest::newRow("three down") << 0b1000 << 1 << 1 << 6
                                    << "Hint: flip the top-left, top-right and bottom-left pins down, then turn the bottom-right wheel 6 hours clockwise";
        QTest::newRow("one hour") << 0b1111 << -1 << -1 << 1 << "Hint: turn the top-left wheel 1 hour clockwise";
        QTest::newRow("seven hours") << 0b1111 << 1 << -1 << 7 << "Hint: turn the top-right wheel 5 hours counter-clockwise";
        QTest::newRow("eleven hours") << 0b1111 << 1 << -1 << 11 << "Hint: turn the top-right wheel 1 hour counter-clockwise";
    }
    void Sentences()
    {
        QFETCH(int, wanted);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, hours);
        QFETCH(QString, text);
        const PinStates pins{bool(wanted & 1), bool(wanted & 2), bool(wanted & 4), bool(wanted & 8)};
        QCOMPARE(QString::fromStdString(HintText(Hint{pins, col, row, hours, 0}, AllUp)), text);
    }

    // Pins to flip both ways: up first, then down.
    void FlipsBothWays()
    {
        const PinStates now{false, true, true, true};
        const PinStates wanted{true, true, true, false};
        QCOMPARE(HintText(Hint{wanted, -1, -1, 3, 0}, now),
                 std::string("Hint: flip the top-left pin up and the bottom-right pin down, then turn the top-left wheel 3 hours clockwise"));
    }
};

QTEST_GUILESS_MAIN(TestHint)
#include "test_hint.moc"
