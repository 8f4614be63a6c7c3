// The move procedure on the plain board: which hands a turn moves under every pin setting, the
// corner rule, hour and move-count arithmetic, and turns that name no corner.

#include "puzzle/board.h"
#include "puzzle/game.h"
#include "puzzle/move.h"
#include "wheel_table.h"

#include <QtTest>

#include <algorithm>
#include <climits>
#include <set>

using zentu::AddHours;
using zentu::DialIndex;
using zentu::Face;
using zentu::Game;
using zentu::GameState;
using zentu::IsCorner;
using zentu::KeypadDigit;
using zentu::NextMoveCount;
using zentu::PuzzleBoard;
using zentu::TurnResult;
using zentu::TurnWheel;
using zentu::WheelTurnRotations;

namespace {

using namespace wheel_table;

// A position whose hands differ widely, so that a hand turned too often, too little or in the
// wrong face shows up. A corner's two hands are equal, as the game keeps them.
PuzzleBoard ScrambledBoard()
{
    PuzzleBoard board;
    for (int col = -1; col <= 1; ++col)
        for (int row = -1; row <= 1; ++row) {
            const int k = DialIndex(col, row);
            board.SetHands(col, row, int16_t(k), IsCorner(col, row) ? int16_t(k) : int16_t((5 * k + 3) % 12));
        }
    return board;
}

struct Dial {
    int col;
    int row;
};

std::vector<Dial> AllDials()
{
    std::vector<Dial> dials;
    for (int col = -1; col <= 1; ++col)
        for (int row = -1; row <= 1; ++row)
            dials.push_back({col, row});
    return dials;
}

// Checks `after` against `before` turned by delta: the dials in `moved` turned once (corners
// both hands, the others the hand of `face` only), every other hand stayed.
void CompareTurn(const PuzzleBoard& before, const PuzzleBoard& after, const std::set<int>& moved,
                 Face face, int delta)
{
    for (const Dial d : AllDials()) {
        const QByteArray where = QByteArray::number(DialNumber(d.col, d.row));
        QVERIFY2(TurnedAsTable(moved, face, delta, d.col, d.row, before.Hands(d.col, d.row),
                               after.Hands(d.col, d.row)),
                 "hands of " + where);
    }
}

}  // namespace

Q_DECLARE_METATYPE(std::vector<int>)

class TestWheelRule : public QObject {
    Q_OBJECT

private slots:
    // Guards the coupling of every wheel under all 16 pin settings against the table: a dial
    // missing, added, turned twice, or turned in the wrong face.
    void turnMovesTheCoupledDials_data()
    {
        AddTableRows();
    }
    void turnMovesTheCoupledDials()
    {
        QFETCH(int, wheel);
        QFETCH(int, pinMask);
        const Wheel& row = Wheels[wheel];

        PuzzleBoard board = ScrambledBoard();
        board.SetPins(PinsFromMask(pinMask));
        const PuzzleBoard before = board;
        GameState state;
        state.MoveCount = 41;
        const TurnResult turn = TurnWheel(board, state, row.i, row.j, 1);
        QVERIFY(!turn.solved);

        CompareTurn(before, board, MovedDials(row, pinMask), TurnedFace(row, pinMask), 1);
        QCOMPARE(turn.dialsTurned, int(MovedDials(row, pinMask).size()));
        QCOMPARE(board.Pins(), PinsFromMask(pinMask));
        QCOMPARE(state.MoveCount, int16_t(42));
    }

    // The named cases, with the expected dials derived from the grid rather than the table:
    // all pins alike couple all nine; the turned pin alone in its state couples only its block.
    void namedCases_data()
    {
        QTest::addColumn<int>("i");
        QTest::addColumn<int>("j");
        QTest::addColumn<int>("pinMask");
        QTest::addColumn<std::vector<int>>("moved");
        QTest::addColumn<bool>("upperFace");

        std::vector<int> all;
        for (const Dial d : AllDials())
            all.push_back(DialNumber(d.col, d.row));
        for (const auto& row : Wheels) {
            const int digit = KeypadDigit(row.i, row.j);
            const int own = 1 << row.ownPin;
            const std::vector<int> block{DialNumber(row.i, row.j), DialNumber(row.i, 0), DialNumber(0, 0),
                                         DialNumber(0, row.j)};
            QTest::addRow("wheel %d all up", digit) << row.i << row.j << 15 << all << true;
            QTest::addRow("wheel %d all down", digit) << row.i << row.j << 0 << all << false;
            QTest::addRow("wheel %d alone up", digit) << row.i << row.j << own << block << true;
            QTest::addRow("wheel %d alone down", digit)
                << row.i << row.j << (15 & ~own) << block << false;
        }
        QTest::newRow("wheel 7, top-left and bottom-right up")
            << -1 << -1 << (1 | 8) << std::vector<int>{711, 721, 712, 722, 733, 732, 723} << true;
    }
    void namedCases()
    {
        QFETCH(int, i);
        QFETCH(int, j);
        QFETCH(int, pinMask);
        QFETCH(std::vector<int>, moved);
        QFETCH(bool, upperFace);

        PuzzleBoard board = ScrambledBoard();
        board.SetPins(PinsFromMask(pinMask));
        const PuzzleBoard before = board;
        GameState state;
        TurnWheel(board, state, i, j, 5);
        CompareTurn(before, board, std::set<int>(moved.begin(), moved.end()),
                    upperFace ? Face::Upper : Face::Lower, 5);
    }

    // Guards against a turn that cannot be undone by the opposite turn, or that is not counted
    // as exactly one move whatever its size.
    void oppositeTurnsCancel()
    {
        const PuzzleBoard start = ScrambledBoard();
        for (const auto& row : Wheels)
            for (int mask = 0; mask < 16; ++mask)
                for (int delta = 1; delta <= 11; ++delta) {
                    PuzzleBoard board = start;
                    board.SetPins(PinsFromMask(mask));
                    GameState state;
                    TurnWheel(board, state, row.i, row.j, delta);
                    TurnWheel(board, state, row.i, row.j, 12 - delta);
                    QVERIFY(board.Position() == start.Position());
                    QCOMPARE(state.MoveCount, int16_t(2));
                }
    }

    // Guards the report of a solved puzzle: only the move that brings every hand to twelve
    // says so.
    void turnReportsTheSolvedPuzzle()
    {
        PuzzleBoard board;
        GameState state;
        board.SetPins(PinsFromMask(0b0110));
        QVERIFY(!TurnWheel(board, state, 1, -1, 5).solved);
        QVERIFY(!TurnWheel(board, state, -1, 1, 3).solved);
        QVERIFY(!TurnWheel(board, state, 1, -1, 7).solved);
        QVERIFY(TurnWheel(board, state, -1, 1, 9).solved);
        QCOMPARE(state.MoveCount, int16_t(4));
    }

    // Guards a turn of a non-corner: it must neither count a move nor disturb any hand.
    void nonCornerTurnChangesNothing_data()
    {
        QTest::addColumn<int>("i");
        QTest::addColumn<int>("j");
        QTest::newRow("centre") << 0 << 0;
        QTest::newRow("top edge") << 0 << -1;
        QTest::newRow("right edge") << 1 << 0;
        QTest::newRow("off the grid") << 2 << 2;
        QTest::newRow("far off") << -1 << 5;
    }
    void nonCornerTurnChangesNothing()
    {
        QFETCH(int, i);
        QFETCH(int, j);
        PuzzleBoard board = ScrambledBoard();
        const PuzzleBoard before = board;
        GameState state;
        state.MoveCount = 9;
        const TurnResult turn = TurnWheel(board, state, i, j, 7);
        QVERIFY(!turn.solved && turn.dialsTurned == 0);
        QVERIFY(board.Position() == before.Position());
        QCOMPARE(state.MoveCount, int16_t(9));
        QVERIFY(WheelTurnRotations(i, j, board.Pins()).empty());
    }

    // Guards hour arithmetic against results outside 0..11 for negative or huge deltas.
    void addHours_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("result");
        QTest::newRow("one clockwise") << 0 << 1 << 1;
        QTest::newRow("past twelve") << 11 << 1 << 0;
        QTest::newRow("eleven is one back") << 0 << 11 << 11;
        QTest::newRow("full turn") << 4 << 12 << 4;
        QTest::newRow("negative") << 5 << -1 << 4;
        QTest::newRow("negative past twelve") << 0 << -13 << 11;
        QTest::newRow("largest delta") << 3 << INT_MAX << 10;
        QTest::newRow("smallest delta") << 3 << INT_MIN << 7;
    }
    void addHours()
    {
        QFETCH(int, hour);
        QFETCH(int, delta);
        QFETCH(int, result);
        QCOMPARE(AddHours(int16_t(hour), delta), int16_t(result));
    }

    // Guards the move count against wrapping to negative after 32767 moves.
    void moveCountStopsAtItsLargest_data()
    {
        QTest::addColumn<int>("moves");
        QTest::addColumn<int>("next");
        QTest::newRow("first") << 0 << 1;
        QTest::newRow("last step") << 32766 << 32767;
        QTest::newRow("stays") << 32767 << 32767;
        QTest::newRow("restored negative") << -32768 << -32767;
    }
    void moveCountStopsAtItsLargest()
    {
        QFETCH(int, moves);
        QFETCH(int, next);
        QCOMPARE(NextMoveCount(int16_t(moves)), int16_t(next));

        PuzzleBoard board;
        GameState state;
        state.MoveCount = int16_t(moves);
        TurnWheel(board, state, 1, 1, 1);
        QCOMPARE(state.MoveCount, int16_t(next));
    }

    // Guards the corner rule: a corner dial keeps its hands equal, led by the lower hand only
    // while hands are preset with the lower hands alone in view.
    void cornerRule_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("preset");
        QTest::addColumn<bool>("showUpper");
        QTest::addColumn<bool>("showLower");
        QTest::addColumn<int>("upper");
        QTest::addColumn<int>("lower");
        QTest::newRow("corner") << -1 << -1 << false << true << true << 3 << 3;
        QTest::newRow("edge keeps both") << 0 << -1 << false << true << true << 3 << 7;
        QTest::newRow("centre keeps both, preset lower-only") << 0 << 0 << true << false << true
                                                              << 3 << 7;
        QTest::newRow("preset, lower only") << 1 << 1 << true << false << true << 7 << 7;
        QTest::newRow("preset, both shown") << 1 << -1 << true << true << true << 3 << 3;
        QTest::newRow("preset, upper only") << -1 << 1 << true << true << false << 3 << 3;
        QTest::newRow("lower only, not preset") << 1 << 1 << false << false << true << 3 << 3;
    }
    void cornerRule()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(bool, preset);
        QFETCH(bool, showUpper);
        QFETCH(bool, showLower);
        QFETCH(int, upper);
        QFETCH(int, lower);
        PuzzleBoard board;
        Game game(board);
        if (preset) game.BeginPreset();
        game.SetView(showUpper, showLower);
        game.SetHands(col, row, {3, 7});
        QCOMPARE(board.GetHand(col, row, 1), int16_t(upper));
        QCOMPARE(board.GetHand(col, row, 2), int16_t(lower));
        QCOMPARE(board.GetHand(col, row, 0), int16_t(lower));  // any selector but 1 is lower
    }

    // Guards the corner rule while hands are preset with only the lower hands shown: the lower
    // hour leads there, so a wheel turn must give a corner its new hour on both hands, or the
    // corner stays put.
    void presetLowerViewStillTurnsCorners_data()
    {
        QTest::addColumn<int>("pinMask");
        QTest::newRow("pins up") << 15;
        QTest::newRow("pins down") << 0;
    }
    void presetLowerViewStillTurnsCorners()
    {
        QFETCH(int, pinMask);
        PuzzleBoard board = ScrambledBoard();
        Game game(board);
        game.BeginPreset();
        game.SetView(false, true);
        board.SetPins(PinsFromMask(pinMask));
        const PuzzleBoard before = board;
        game.Play(-1, -1, 2);
        std::set<int> all;
        for (const Dial d : AllDials())
            all.insert(DialNumber(d.col, d.row));
        CompareTurn(before, board, all, pinMask ? Face::Upper : Face::Lower, 2);
    }
};

QTEST_MAIN(TestWheelRule)
#include "test_wheel_rule.moc"
