// The wheel-turn table played on the store the player uses: the main window over its nine dials
// and four pins, each turn a real Ctrl+keypad key press through the program's event loop. A
// fault in how the window reads its pins or writes its dials fails here even where the rule
// on the plain board holds.

#include "test_support.h"
#include "wheel_table.h"

using zentu::BottomLeftPinId;
using zentu::BottomRightPinId;
using zentu::DialHands;
using zentu::DialIndex;
using zentu::Face;
using zentu::KeypadDigit;
using zentu::PinStates;
using zentu::TopLeftPinId;
using zentu::TopRightPinId;

using namespace wheel_table;

class TestWindowMoves : public QObject {
    Q_OBJECT

private slots:
    void turnMovesTheCoupledDials_data()
    {
        AddTableRows();
    }
    void turnMovesTheCoupledDials()
    {
        QFETCH(int, wheel);
        QFETCH(int, pinMask);
        const Wheel& row = Wheels[wheel];
        FreshConfig config;
        TestGame game;

        // A position whose hands differ widely, so that a hand turned too often, too little or
        // in the wrong face shows up.
        for (int col = -1; col <= 1; ++col)
            for (int r = -1; r <= 1; ++r) {
                const int k = DialIndex(col, r);
                game.Model().SetHands(col, r, {int16_t(k), int16_t((5 * k + 3) % 12)});
            }
        const PinStates pins = PinsFromMask(pinMask);
        game.window->Pin(TopLeftPinId)->SetUp(pins.topLeft);
        game.window->Pin(TopRightPinId)->SetUp(pins.topRight);
        game.window->Pin(BottomLeftPinId)->SetUp(pins.bottomLeft);
        game.window->Pin(BottomRightPinId)->SetUp(pins.bottomRight);
        std::array<DialHands, 9> before{};
        for (int col = -1; col <= 1; ++col)
            for (int r = -1; r <= 1; ++r)
                before[DialIndex(col, r)] = {game.Dial(col, r)->GetHand(1), game.Dial(col, r)->GetHand(2)};
        const int16_t moves = game.window->State().MoveCount;

        const int digit = KeypadDigit(row.i, row.j);
        QTest::keyClick(game.frame, Qt::Key(Qt::Key_0 + digit), Qt::ControlModifier | Qt::KeypadModifier);

        const std::set<int> moved = MovedDials(row, pinMask);
        const Face face = TurnedFace(row, pinMask);
        for (int col = -1; col <= 1; ++col)
            for (int r = -1; r <= 1; ++r) {
                const DialHands after{game.Dial(col, r)->GetHand(1), game.Dial(col, r)->GetHand(2)};
                QVERIFY2(TurnedAsTable(moved, face, 1, col, r, before[DialIndex(col, r)], after),
                         qPrintable(QString("hands of dial %1").arg(DialNumber(col, r))));
            }
        QCOMPARE(game.window->State().MoveCount, int16_t(moves + 1));
        QCOMPARE(game.window->Pin(TopLeftPinId)->IsUp(), pins.topLeft);
        QCOMPARE(game.window->Pin(BottomRightPinId)->IsUp(), pins.bottomRight);
    }
};

QTEST_MAIN(TestWindowMoves)
#include "test_window_moves.moc"
