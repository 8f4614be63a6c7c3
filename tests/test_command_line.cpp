// The zentu program's command line, run as a process the way a shell or a desktop starts it:
// --help and --version answer without any display, everything else it does not know is refused
// with a message and status 2, a missing display is told plainly, and a position given on the
// command line, or one of the par asked for with --par, is the first game's.

#include "puzzle/position.h"
#include "solver/fewest_moves.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using zentu::ParsePosition;
using zentu::PositionHands;
using zentu::SolveFewestMoves;

namespace {

struct Run {
    bool finished = false;  // ended by itself, not by a signal or the time limit
    int status = -1;
    QString out;
    QString err;
};

// The environment of a machine without a graphical session: no display of any kind.
QProcessEnvironment WithoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

Run Zentu(const QStringList& arguments, const QProcessEnvironment& environment = WithoutDisplay())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ZENTU_PROGRAM), arguments);
    Run run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.finished = process.exitStatus() == QProcess::NormalExit;
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The start position the running game keeps in its settings file, or an empty text.
QString StoredStart(const QString& configHome)
{
    QFile file(configHome + QStringLiteral("/zentu.ini"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    bool inTemp = false;
    for (const QString& read : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString line = read.trimmed();   // the file's lines end in CR LF
        if (line.startsWith(u'['))
            inTemp = line == QStringLiteral("[temp]");
        else if (inTemp && line.startsWith(QStringLiteral("temp=")))
            return line.mid(5);
    }
    return {};
}

}  // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    // Guards against --help or --version opening the game (or failing for want of a display)
    // instead of answering and ending at once.
    void helpAndVersionNeedNoDisplay_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("--help") << "--help" << "Usage: zentu [POSITION]";
        QTest::newRow("-h") << "-h" << "Usage: zentu [POSITION]";
        QTest::newRow("--version") << "--version" << "zentu 1.0\n";
    }
    void helpAndVersionNeedNoDisplay()
    {
        QFETCH(QString, option);
        QFETCH(QString, phrase);
        const Run run = Zentu({option});
        QVERIFY(run.finished);
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.contains(phrase), qPrintable(run.out));
        QCOMPARE(run.err, QString());
        if (option != "--version") {
            QVERIFY(run.out.contains("--version"));
            QVERIFY(run.out.contains("zentu-solve"));
            QVERIFY2(run.out.contains(QRegularExpression("\\n  --help .*-h is the same\\n")), qPrintable(run.out));
        }
    }

    // Output that cannot be written (a full disk, a closed standard output) ends with a message
    // and status 1, as zentu-solve does. Guards against a help or version lost without a word
    // and status 0.
    void failedWritesAreTold_data()
    {
        QTest::addColumn<QString>("redirection");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("message");
        const QString fullDisk = "zentu: cannot write standard output: no space is left on the device\n";
        const QString closed = "zentu: cannot write standard output: it is closed\n";
        QTest::newRow("help to a full disk") << ">/dev/full" << "--help" << fullDisk;
        QTest::newRow("-h to a full disk") << ">/dev/full" << "-h" << fullDisk;
        QTest::newRow("version to a full disk") << ">/dev/full" << "--version" << fullDisk;
        QTest::newRow("help to a closed output") << ">&-" << "--help" << closed;
        QTest::newRow("version to a closed output") << ">&-" << "--version" << closed;
    }
    void failedWritesAreTold()
    {
        QFETCH(QString, redirection);
        QFETCH(QString, option);
        QFETCH(QString, message);
        QProcess process;
        process.setProcessEnvironment(WithoutDisplay());
        process.start("/bin/sh", {"-c", "exec \"$0\" \"$1\" " + redirection, QStringLiteral(ZENTU_PROGRAM), option});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()), message);
    }

    // An argument shown back is quoted as zentu-solve quotes it: control characters escaped, so
    // that no escape sequence reaches the terminal, and a long one cut with its length. Guards
    // against echoing a hostile argument raw, or whole at any length.
    void badArgumentsAreQuotedAndCut_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("shown");
        QTest::newRow("escape sequence") << "\x1b]0;owned\x07" "AAAAAAAAAAAA" << "zentu: \"\\x1b]0;owned\\x07AAAAAAAAAAAA\" is not a position";
        QTest::newRow("option with a line break") << "--x\ny" << "zentu: unknown option \"--x\\ny\"\n";
        QTest::newRow("direction override") << "\u202eAAA" << "zentu: \"\\u202eAAA\" is not a position";
        QTest::newRow("100,000 characters") << QString(100000, u'B')
                                            << "zentu: \"" + QString(64, u'B') + "\u2026\" (100000 characters) is not a position";
    }
    void badArgumentsAreQuotedAndCut()
    {
        QFETCH(QString, argument);
        QFETCH(QString, shown);
        const Run run = Zentu({argument});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.startsWith(shown), qPrintable(run.err));
        QVERIFY2(run.err.size() < 400, qPrintable(QString::number(run.err.size())));
        QVERIFY(!run.err.contains(QRegularExpression("[\\x00-\\x09\\x0b-\\x1f\\x7f\\x{202e}]")));
    }

    // Guards against an unknown option or a text that is no position being passed over, or
    // the game starting with it: each is refused, named on standard error, with status 2, before
    // any display is looked for.
    void mistakesAreRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("unknown long option") << QStringList{"--fullscreen"} << "unknown option \"--fullscreen\"";
        QTest::newRow("unknown short option") << QStringList{"-x"} << "unknown option \"-x\"";
        QTest::newRow("option after a position") << QStringList{"HHHAHHHAHAHAHHHAHH", "--solve"} << "unknown option \"--solve\"";
        QTest::newRow("Qt option without its value") << QStringList{"-platform"} << "\"-platform\" needs a value";
        QTest::newRow("17 letters") << QStringList{"HHHAHHHAHAHAHHHAH"} << "it has 17 characters";
        QTest::newRow("19 characters") << QStringList{"HHHAHHHAHAHAHHHAHH0"} << "it has 19 characters";
        QTest::newRow("letter past L") << QStringList{"HHHAHHHAHAHAHHHAHM"} << "character 18 is no letter A to L";
        QTest::newRow("lower case") << QStringList{"hhhahhhahahahhhahh"} << "character 1 is no letter A to L";
        QTest::newRow("corner hands differ") << QStringList{"HGHAHHHAHAHAHHHAHH"} << "the two hands of the top-left corner differ";
        QTest::newRow("two positions") << QStringList{"HHHAHHHAHAHAHHHAHH", "AAAAAAAAAAAAAAAAAA"} << "only one position";
        QTest::newRow("empty argument") << QStringList{""} << "it has 0 characters";
        QTest::newRow("--par without its value") << QStringList{"--par"} << "--par needs a par, a number from 1 to 11";
        for (const char* par : {"0", "12", "-2", "x", ""})
            QTest::addRow("--par %s", par) << QStringList{"--par", par} << "--par needs a par, a number from 1 to 11";
        QTest::newRow("--par and a position") << QStringList{"--par", "3", "HHHAHHHAHAHAHHHAHH"} << "cannot both be given";
    }
    void mistakesAreRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, phrase);
        const Run run = Zentu(arguments);
        QVERIFY(run.finished);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.startsWith("zentu: ") && run.err.contains(phrase), qPrintable(run.err));
        QVERIFY2(run.err.contains("zentu --help"), qPrintable(run.err));
        QVERIFY2(!run.err.contains("graphical session"), qPrintable(run.err));
    }

    // Guards against Qt's abort ("Reinstalling the application may fix this problem", a core
    // dump) where there is no display: the player reads that a graphical session is needed.
    void missingDisplayIsToldPlainly_data()
    {
        QTest::addColumn<QString>("display");
        QTest::newRow("no display at all") << QString();
        QTest::newRow("a display nobody serves") << ":4711";
    }
    void missingDisplayIsToldPlainly()
    {
        QFETCH(QString, display);
        QTemporaryDir config;
        QProcessEnvironment environment = WithoutDisplay();
        environment.insert("XDG_CONFIG_HOME", config.path());
        if (!display.isEmpty()) environment.insert("DISPLAY", display);
        const Run run = Zentu({}, environment);
        QVERIFY2(run.finished, "the game aborted or hung");
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("zentu: a graphical session is needed"), qPrintable(run.err));
        QVERIFY2(!run.err.contains("Reinstalling"), qPrintable(run.err));
        QVERIFY(!QFile::exists(config.filePath("zentu.ini")));   // no game was started
    }

    // Guards against a position on the command line being ignored (a scramble instead) or
    // settled differently from the game's own start: the running game's first game starts at it.
    void positionStartsTheGame_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("position");
        QTest::newRow("position") << QStringList{"HHHAHHHAHAHAHHHAHH"} << "HHHAHHHAHAHAHHHAHH";
        QTest::newRow("solved position") << QStringList{"AAAAAAAAAAAAAAAAAA"} << "AAAAAAAAAAAAAAAAAA";
        QTest::newRow("after a Qt option") << QStringList{"-platform", "offscreen", "LLLALLLALALALLLALL"}
                                            << "LLLALLLALALALLLALL";
    }
    void positionStartsTheGame()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, position);
        QCOMPARE(FirstGame(arguments), position);
    }

    // Guards against --par starting a scramble of any par, or the same position every time: the
    // first game's position has the par asked for, by the exact solver.
    void parStartsAGameOfThatPar_data()
    {
        QTest::addColumn<int>("par");
        for (int par : {1, 4, 8, 9, 11}) QTest::addRow("%d", par) << par;
    }
    void parStartsAGameOfThatPar()
    {
        QFETCH(int, par);
        const QString started = FirstGame({"--par", QString::number(par)});
        PositionHands hands{};
        QVERIFY2(ParsePosition(started.toStdString(), hands), qPrintable(started));
        QCOMPARE(int(SolveFewestMoves(hands).size()), par);
        if (par == 8) QVERIFY(FirstGame({"--par", "8"}) != started);
    }

private:
    // The position of the first game the program started with `arguments` keeps, or an empty text.
    static QString FirstGame(const QStringList& arguments)
    {
        QTemporaryDir config;
        QProcessEnvironment environment = WithoutDisplay();
        environment.insert("XDG_CONFIG_HOME", config.path());
        if (!arguments.contains("-platform")) environment.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess game;
        game.setProcessEnvironment(environment);
        game.start(QStringLiteral(ZENTU_PROGRAM), arguments);
        if (!game.waitForStarted()) return {};
        QDeadlineTimer deadline(20000);
        while (StoredStart(config.path()).isEmpty() && game.state() != QProcess::NotRunning && !deadline.hasExpired())
            QTest::qWait(20);
        const QString started = StoredStart(config.path());
        const QString errors = QString::fromUtf8(game.readAllStandardError());
        game.kill();
        game.waitForFinished();
        if (started.isEmpty()) qWarning("%s", qPrintable(errors));
        return started;
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
