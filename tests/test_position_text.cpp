// The position string, the status digit of a saved position and the conversion of stored
// numbers back to integers.

#include "puzzle/board.h"
#include "puzzle/game.h"
#include "puzzle/position.h"

#include <QtTest>

#include <random>

using zentu::ApplyStatusDigit;
using zentu::Game;
using zentu::IsCorner;
using zentu::ParsePosition;
using zentu::PositionHands;
using zentu::PositionLength;
using zentu::PositionString;
using zentu::PuzzleBoard;
using zentu::StatusDigit;
using zentu::TextToInt;

using namespace std::string_literals;

namespace {
const std::string AllTwelve(PositionLength, 'A');
}

class TestPosition : public QObject {
    Q_OBJECT

private slots:
    // Guards the order of the dials in the text: column by column, top to bottom, upper first.
    void dialOrder_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("firstChar");  // 1-based place of the dial's upper letter
        QTest::newRow("711") << -1 << -1 << 1;
        QTest::newRow("712") << -1 << 0 << 3;
        QTest::newRow("713") << -1 << 1 << 5;
        QTest::newRow("721") << 0 << -1 << 7;
        QTest::newRow("722") << 0 << 0 << 9;
        QTest::newRow("723") << 0 << 1 << 11;
        QTest::newRow("731") << 1 << -1 << 13;
        QTest::newRow("732") << 1 << 0 << 15;
        QTest::newRow("733") << 1 << 1 << 17;
    }
    void dialOrder()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, firstChar);
        PuzzleBoard board;
        Game(board).SetHands(col, row, {1, 11});
        const bool corner = IsCorner(col, row);
        std::string expected = AllTwelve;
        expected[firstChar - 1] = 'B';
        expected[firstChar] = corner ? 'B' : 'L';
        QCOMPARE(PositionString(board.Position()), expected);
    }

    // Guards the solved position's text, which marks the start of a game that needs no move.
    void allTwelveIsEighteenA()
    {
        QCOMPARE(PositionString(PuzzleBoard().Position()), AllTwelve);
    }

    // Guards writing and reading against losing or moving any hour.
    void roundTrip()
    {
        std::mt19937 random(20240601);
        std::uniform_int_distribution<int> hour(0, 11);
        for (int n = 0; n < 500; ++n) {
            PuzzleBoard board;
            for (int col = -1; col <= 1; ++col)
                for (int row = -1; row <= 1; ++row)
                    board.SetHands(col, row, int16_t(hour(random)), int16_t(hour(random)));
            const std::string text = PositionString(board.Position());
            QCOMPARE(text.size(), size_t(PositionLength));
            PositionHands read{};
            QVERIFY(ParsePosition(text, read));
            QVERIFY(read == board.Position());
        }
    }

    // Guards a hand-edited text whose corner letters differ: the corner takes its first letter
    // on both hands, while an edge dial keeps its two letters.
    void cornerLettersDiffer()
    {
        const std::string text = "BCDEAAAAFGAAAAAAHI";  // 711 B/C, 712 D/E, 722 F/G, 733 H/I
        PositionHands read{};
        QVERIFY(ParsePosition(text, read));
        PuzzleBoard board;
        Game(board).SetPosition(read);
        QCOMPARE(board.GetHand(-1, -1, 1), int16_t(1));
        QCOMPARE(board.GetHand(-1, -1, 2), int16_t(1));
        QCOMPARE(board.GetHand(-1, 0, 1), int16_t(3));
        QCOMPARE(board.GetHand(-1, 0, 2), int16_t(4));
        QCOMPARE(board.GetHand(0, 0, 1), int16_t(5));
        QCOMPARE(board.GetHand(0, 0, 2), int16_t(6));
        QCOMPARE(board.GetHand(1, 1, 1), int16_t(7));
        QCOMPARE(board.GetHand(1, 1, 2), int16_t(7));
        QCOMPARE(PositionString(board.Position()), "BBDEAAAAFGAAAAAAHH"s);
    }

    // Guards against giving a hand an hour outside 0..11 from a text that is not a position
    // (an empty saved position, a broken record), and against a refused text changing anything.
    void invalidTextIsRefused_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("seventeen letters") << QByteArray(17, 'A');
        QTest::newRow("letter past L") << QByteArray("AAAAMAAAAAAAAAAAAA");
        QTest::newRow("character before A") << QByteArray("AAAAAAAAAAAAAAAAA@");
        QTest::newRow("small letter") << QByteArray("aAAAAAAAAAAAAAAAAA");
        QTest::newRow("blank inside") << QByteArray("AAAAAAAAA AAAAAAAA");
        QTest::newRow("digit") << QByteArray("AAAAAAAAAAAAAAAA3A");
        QTest::newRow("default record state") << QByteArray("32767");
        QTest::newRow("byte above 127") << QByteArray("AAAAAAAAAAAAAAAA\xC1" "A");
    }
    void invalidTextIsRefused()
    {
        QFETCH(QByteArray, text);
        PositionHands hands{};
        hands[4] = {7, 9};
        const PositionHands before = hands;
        QVERIFY(!ParsePosition(std::string_view(text.constData(), size_t(text.size())), hands));
        QVERIFY(hands == before);
    }

    // Guards a saved position (19 characters) and anything after the 18 letters being read.
    void charactersAfterTheLettersAreIgnored()
    {
        PositionHands hands{};
        QVERIFY(ParsePosition("LKAAAAAAAAAAAAAABB3", hands));
        QCOMPARE(hands[0][0], int16_t(11));
        QCOMPARE(hands[0][1], int16_t(10));
        QCOMPARE(hands[8][1], int16_t(1));
        QVERIFY(ParsePosition(AllTwelve + "xyz, anything", hands));
    }

    // Guards the meaning of the status digit: 2 for the solver, 1 for a solve already reported.
    void statusDigit_data()
    {
        QTest::addColumn<bool>("solverUsed");
        QTest::addColumn<bool>("solved");
        QTest::addColumn<char>("digit");
        QTest::newRow("neither") << false << false << '0';
        QTest::newRow("solved") << false << true << '1';
        QTest::newRow("solver used") << true << false << '2';
        QTest::newRow("both") << true << true << '3';
    }
    void statusDigit()
    {
        QFETCH(bool, solverUsed);
        QFETCH(bool, solved);
        QFETCH(char, digit);
        QCOMPARE(StatusDigit(solverUsed, solved), digit);

        // Restoring from the other flag values gives back exactly the saved ones.
        bool restoredUsed = !solverUsed;
        bool restoredSolved = !solved;
        ApplyStatusDigit(AllTwelve + digit, restoredUsed, restoredSolved);
        QCOMPARE(restoredUsed, solverUsed);
        QCOMPARE(restoredSolved, solved);
    }

    // Guards Restore against changing the flags on a 19th character that is no status digit.
    void otherStatusCharacterKeepsFlags_data()
    {
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("no 19th character") << QByteArray(AllTwelve.c_str());
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("digit 4") << QByteArray((AllTwelve + '4').c_str());
        QTest::newRow("character before 0") << QByteArray((AllTwelve + '/').c_str());
        QTest::newRow("letter") << QByteArray((AllTwelve + 'A').c_str());
    }
    void otherStatusCharacterKeepsFlags()
    {
        QFETCH(QByteArray, saved);
        for (const bool initial : {false, true}) {
            bool solverUsed = initial;
            bool solved = !initial;
            ApplyStatusDigit(saved.toStdString(), solverUsed, solved);
            QCOMPARE(solverUsed, initial);
            QCOMPARE(solved, !initial);
        }
    }

    // Guards reading stored numbers: a text that is not wholly a number in 32 bits gives 0.
    void textToInt_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("zero") << QByteArray("0") << 0;
        QTest::newRow("plain") << QByteArray("12345") << 12345;
        QTest::newRow("negative") << QByteArray("-25") << -25;
        QTest::newRow("plus sign") << QByteArray("+7") << 7;
        QTest::newRow("leading zeros") << QByteArray("0007") << 7;
        QTest::newRow("leading blanks") << QByteArray("   42") << 42;
        QTest::newRow("blanks before sign") << QByteArray("  -42") << -42;
        QTest::newRow("largest") << QByteArray("2147483647") << INT32_MAX;
        QTest::newRow("smallest") << QByteArray("-2147483648") << INT32_MIN;
        QTest::newRow("one past largest") << QByteArray("2147483648") << 0;
        QTest::newRow("one below smallest") << QByteArray("-2147483649") << 0;
        QTest::newRow("far too long") << QByteArray("99999999999999999999") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("blanks only") << QByteArray("   ") << 0;
        QTest::newRow("sign only") << QByteArray("-") << 0;
        QTest::newRow("trailing blank") << QByteArray("12 ") << 0;
        QTest::newRow("trailing letter") << QByteArray("12a") << 0;
        QTest::newRow("blank after sign") << QByteArray("- 5") << 0;
        QTest::newRow("two signs") << QByteArray("--5") << 0;
        QTest::newRow("decimal point") << QByteArray("1.5") << 0;
        QTest::newRow("tab is no blank") << QByteArray("\t5") << 0;
        QTest::newRow("hex") << QByteArray("$1F") << 31;
        QTest::newRow("hex small letters") << QByteArray("$ff") << 255;
        QTest::newRow("hex negative") << QByteArray("-$10") << -16;
        QTest::newRow("hex largest positive") << QByteArray("$7FFFFFFF") << INT32_MAX;
        QTest::newRow("hex sign bit") << QByteArray("$80000000") << INT32_MIN;
        QTest::newRow("hex all bits") << QByteArray("$FFFFFFFF") << -1;
        QTest::newRow("hex all bits negated") << QByteArray("-$FFFFFFFF") << 1;
        QTest::newRow("hex leading zeros") << QByteArray("$000000000001") << 1;
        QTest::newRow("hex over 32 bits") << QByteArray("$100000000") << 0;
        QTest::newRow("dollar only") << QByteArray("$") << 0;
        QTest::newRow("hex digit without dollar") << QByteArray("1F") << 0;
        QTest::newRow("C hex prefix") << QByteArray("0x1F") << 0;
        QTest::newRow("sign after dollar") << QByteArray("$-1") << 0;
    }
    void textToInt()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, value);
        QCOMPARE(TextToInt(std::string_view(text.constData(), size_t(text.size()))), value);
    }
};

QTEST_MAIN(TestPosition)
#include "test_position_text.moc"
