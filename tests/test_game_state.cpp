// The game's time and count arithmetic: playing time across the wrap of the tick count and
// past its range, and saved values brought back into their ranges.

#include "puzzle/game_state.h"

#include <QtTest>

#include <climits>
#include <string>

using zentu::ElapsedTime;
using zentu::RestoredMoveCount;
using zentu::RestoredTime;

class TestGameState : public QObject {
    Q_OBJECT
private slots:
    // Guards the playing time against turning negative: a game longer than 2^31 ms once showed
    // "-596:31:23" and set a record that no later game could beat.
    void elapsedTime_data()
    {
        QTest::addColumn<uint>("start");
        QTest::addColumn<uint>("now");
        QTest::addColumn<int>("elapsed");
        QTest::newRow("none") << 5000u << 5000u << 0;
        QTest::newRow("a minute") << 5000u << 65000u << 60000;
        QTest::newRow("across the wrap") << 0xFFFFFF00u << 0x100u << 0x200;
        QTest::newRow("largest") << 0u << 0x7FFFFFFFu << INT_MAX;
        QTest::newRow("one past the largest") << 0u << 0x80000000u << INT_MAX;
        QTest::newRow("past the largest across the wrap") << 0xF0000000u << 0x70000001u << INT_MAX;
    }
    void elapsedTime()
    {
        QFETCH(uint, start);
        QFETCH(uint, now);
        QFETCH(int, elapsed);
        QCOMPARE(ElapsedTime(start, now), elapsed);
    }

    // Guards a hand-edited or damaged saved game: a negative time or move count, or one past
    // 32767, comes back inside its range.
    void restoredValues_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("time");
        QTest::addColumn<int>("moves");
        QTest::newRow("zero") << 0 << 0 << 0;
        QTest::newRow("in range") << 1234 << 1234 << 1234;
        QTest::newRow("largest count") << 32767 << 32767 << 32767;
        QTest::newRow("one past the count") << 32768 << 32768 << 32767;
        QTest::newRow("negative") << -3 << 0 << 0;
        QTest::newRow("smallest") << INT_MIN << 0 << 0;
        QTest::newRow("largest") << INT_MAX << INT_MAX << 32767;
    }
    void restoredValues()
    {
        QFETCH(int, stored);
        QFETCH(int, time);
        QFETCH(int, moves);
        QCOMPARE(RestoredTime(std::to_string(stored)), time);
        QCOMPARE(int(RestoredMoveCount(stored)), moves);
    }

    // Guards a saved time beyond 32 bits: it once read as 0, so the clock started again and a
    // sub-second Fastest record followed. It keeps the longest time instead.
    void restoredTimeText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("time");
        QTest::newRow("one past 32 bits") << "2147483648" << INT_MAX;
        QTest::newRow("eleven digits") << "99999999999" << INT_MAX;
        QTest::newRow("with a sign and blanks") << "  +4294967296" << INT_MAX;
        QTest::newRow("leading zeros, in range") << "0000000000065000" << 65000;
        QTest::newRow("negative beyond 32 bits") << "-99999999999" << 0;
        QTest::newRow("hexadecimal") << "$FF" << 255;
        QTest::newRow("not a number") << "12x" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void restoredTimeText()
    {
        QFETCH(QString, stored);
        QFETCH(int, time);
        QCOMPARE(RestoredTime(stored.toStdString()), time);
    }
};

QTEST_MAIN(TestGameState)
#include "test_game_state.moc"
