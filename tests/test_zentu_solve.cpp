// The zentu-solve program as a script runs it: its lines for positions given as arguments, on
// standard input and saved by the game, every printed solution played by the real rule, its
// messages and exit status for input that is no position, and its help.

#include "puzzle/position.h"
#include "puzzle/wheel_rule.h"
#include "tests/test_support.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

struct Run {
    int status = -1;
    QStringList out;
    QStringList err;
};

Run Solve(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(QStringLiteral(ZENTU_SOLVE_PROGRAM), arguments);
    process.write(input);
    process.closeWriteChannel();
    Run run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    run.err = QString::fromUtf8(process.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    return run;
}

// What is wrong with the answer line for `position`: its letters, its par against its words,
// the form of each word, and whether its moves, played by the real rule, solve the position.
QString AnswerFault(const QString& line, const QString& position)
{
    static const QRegularExpression form(QStringLiteral("^([A-L]{18}) (\\d+)((?: [UD]{4}[1379]\\+(?:[1-9]|1[01]))*)$"));
    const QRegularExpressionMatch match = form.match(line);
    if (!match.hasMatch())
        return "not an answer: " + line;
    if (match.captured(1) != position.left(18))
        return "answers another position: " + line;
    const QStringList words = match.captured(3).split(' ', Qt::SkipEmptyParts);
    if (match.captured(2).toInt() != words.size())
        return "par and moves differ: " + line;

    PositionHands hands{};
    if (!ParsePosition(position.toStdString(), hands))
        return "bad test position " + position;
    // Each word played by the game's own rule: the rotations its pins make, each hand turned as
    // the game turns it.
    for (const QString& word : words) {
        const PinStates pins{word[0] == 'U', word[1] == 'U', word[2] == 'U', word[3] == 'U'};
        const int digit = word[4].digitValue();
        const int i = digit == 7 || digit == 1 ? -1 : 1;
        const int j = digit >= 7 ? -1 : 1;
        for (const Rotation& r : WheelTurnRotations(i, j, pins)) {
            auto& dial = hands[size_t(DialIndex(r.col, r.row))];
            const DialHands turned = RotatedHands(IsCorner(r.col, r.row), {dial[0], dial[1]}, r.face, word.mid(6).toInt());
            dial = {turned.upper, turned.lower};
        }
    }
    if (hands != PositionHands{})
        return "does not solve its position: " + line;
    return {};
}

} // namespace

class TestZentuSolve : public QObject {
    Q_OBJECT
private slots:
    // Positions as arguments: one line each, in order; a solved position has par 0 and no
    // words, and a saved position's status digit is left out of the answer.
    void answersEachArgument()
    {
        const QStringList positions{"HHHAHHHAHAHAHHHAHH", "AAAAAAAAAAAAAAAAAA", "GGCDGGEFGHIJKKAFCC2",
                                    "BBKCDDEFGHIJLLABEE"};
        const Run run = Solve(positions);
        QCOMPARE(run.status, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err.join('\n')));
        QCOMPARE(run.out.size(), positions.size());
        for (int n = 0; n < positions.size(); ++n)
            QVERIFY2(AnswerFault(run.out[n], positions[n]).isEmpty(), qPrintable(AnswerFault(run.out[n], positions[n])));
        QCOMPARE(run.out[0], QString("HHHAHHHAHAHAHHHAHH 1 UUUU7+5"));
        QCOMPARE(run.out[1], QString("AAAAAAAAAAAAAAAAAA 0"));
    }

    // With no argument, one position a line from standard input: line ends of either kind and
    // blanks around a position are taken in, blank lines passed over.
    void answersStandardInput()
    {
        const Run run = Solve({}, "GGCDGGEFGHIJKKAFCC\r\n\n  BBKCDDEFGHIJLLABEE \nAAAAAAAAAAAAAAAAAA");
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out.size(), 3);
        QVERIFY(AnswerFault(run.out[0], "GGCDGGEFGHIJKKAFCC").isEmpty());
        QVERIFY(AnswerFault(run.out[1], "BBKCDDEFGHIJLLABEE").isEmpty());
        QCOMPARE(run.out[2], QString("AAAAAAAAAAAAAAAAAA 0"));
    }

    // Each input that is no position gets a message naming it and why; the positions among
    // them are still answered, and the program ends with status 2.
    void refusesWhatIsNoPosition_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("reason");
        QTest::newRow("short") << "ABC" << "it has 3 characters";
        QTest::newRow("long") << "AAAAAAAAAAAAAAAAAA00" << "it has 20 characters";
        QTest::newRow("letter M") << "AAAAAAAAAAAAAAAAAM" << "character 18 is no letter A to L";
        QTest::newRow("lower case") << "aAAAAAAAAAAAAAAAAA" << "character 1 is no letter A to L";
        QTest::newRow("corner hands differ") << "AAAAAAAAAAAAAAAABA" << "bottom-right corner differ";
        QTest::newRow("status not a digit") << "AAAAAAAAAAAAAAAAAAX" << "19th character";
    }
    void refusesWhatIsNoPosition()
    {
        QFETCH(QString, input);
        QFETCH(QString, reason);
        for (const bool fromInput : {false, true}) {
            const QStringList lines{"GGCDGGEFGHIJKKAFCC", input, "AAAAAAAAAAAAAAAAAA"};
            const Run run = fromInput ? Solve({}, lines.join('\n').toUtf8() + "\n") : Solve(lines);
            QCOMPARE(run.status, 2);
            QCOMPARE(run.out.size(), 2);
            QVERIFY(AnswerFault(run.out[0], lines[0]).isEmpty());
            QCOMPARE(run.out[1], QString("AAAAAAAAAAAAAAAAAA 0"));
            QCOMPARE(run.err.size(), 1);
            QVERIFY2(run.err[0].contains('"' + input + '"') && run.err[0].contains(reason), qPrintable(run.err[0]));
        }
    }

    // --saved answers the position that the game's Save wrote into the settings file, and says
    // which file it looked in when there is none.
    void solvesTheSavedGame()
    {
        FreshConfig config;
        const Run none = Solve({"--saved"});
        QCOMPARE(none.status, 2);
        QCOMPARE(none.err.size(), 1);
        QVERIFY2(none.err[0].contains(config.IniPath()), qPrintable(none.err[0]));

        {
            TestGame game;
            game.window->TurnWheel(280, 16, 4);
            game.Choose(CM_SAVE);
        }
        const QString saved = QString::fromUtf8(config.ReadIni()).section("position=", 1).section('\r', 0, 0).trimmed();
        QCOMPARE(saved.size(), 19);
        const Run run = Solve({"--saved"});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out.size(), 1);
        QVERIFY2(AnswerFault(run.out[0], saved).isEmpty(), qPrintable(AnswerFault(run.out[0], saved)));
    }

    void helpAndUnknownOptions()
    {
        const Run help = Solve({"--help"});
        QCOMPARE(help.status, 0);
        QVERIFY(help.out.value(0).startsWith("Usage: zentu-solve"));
        for (const char* topic : {"--saved", "standard input", "UUUU7+5", "Exit status"})
            QVERIFY2(help.out.join('\n').contains(topic), topic);

        const Run unknown = Solve({"AAAAAAAAAAAAAAAAAA", "--fast"});
        QCOMPARE(unknown.status, 2);
        QVERIFY(unknown.out.isEmpty());
        QVERIFY2(unknown.err.value(0).contains("\"--fast\""), qPrintable(unknown.err.value(0)));
    }
};

QTEST_MAIN(TestZentuSolve)
#include "test_zentu_solve.moc"
