// The zentu-solve program as a script runs it: its lines for positions given as arguments, on
// standard input and saved in the settings file (test_zentu_solve_saved.cpp has the game's own
// Save), every printed solution played by the real rule, its
// messages and exit status for input that is no position, for output and input that fail (a
// full disk, closed streams, a folder as input, a settings file it cannot read), and its help,
// version and manual page.

#include "tests/fresh_config.h"
#include "tests/solve_program.h"

#include <QProcess>
#include <QRegularExpression>
#include <sys/stat.h>

namespace {

// The manual page's text as it reads, a line of the source to a line: font requests give their
// words (the alternating ones joined without blanks), escapes their characters; other requests
// (".TP", ".SH EXIT STATUS") stay as they are.
QString ManualText()
{
    QFile page(QStringLiteral(ZENTU_SOLVE_MANUAL));
    if (!page.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression fontRequest(QStringLiteral("^\\.(B|I|BR|RB|IR|RI|BI|IB) (.*)$"));
    static const QRegularExpression argument(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
    QStringList lines;
    for (const QString& line : QString::fromUtf8(page.readAll()).split(u'\n')) {
        const QRegularExpressionMatch font = fontRequest.match(line);
        if (!font.hasMatch()) {
            lines << line;
            continue;
        }
        QStringList words;
        for (const QRegularExpressionMatch& word : argument.globalMatch(font.captured(2)))
            words << (word.hasCaptured(1) ? word.captured(1) : word.captured(2));
        lines << words.join(font.captured(1).size() == 1 ? QStringLiteral(" ") : QString());
    }
    QString text = lines.join(u'\n');
    text.replace(QStringLiteral("\\-"), QStringLiteral("-")).replace(QStringLiteral("\\(dq"), QStringLiteral("\""));
    text.replace(QStringLiteral("\\[u2026]"), QStringLiteral("\u2026")).replace(QStringLiteral("\\e"), QStringLiteral("\\"));
    return text;
}

// The sections of `text` that begin with a line `heading` and end at the next heading.
QString Section(const QString& text, const QString& heading, const QString& nextHeading)
{
    const qsizetype start = text.indexOf(heading);
    if (start < 0)
        return {};
    const qsizetype end = text.indexOf(nextHeading, start + heading.size());
    return text.mid(start + heading.size(), end < 0 ? -1 : end - start - heading.size());
}

// "term: words" for each entry of a list in --help ("  --saved  solve ...") or in the manual
// page (".TP" / term / words), the words in one line, lower case, without a full stop.
QStringList Entries(const QString& section, bool manual)
{
    QStringList entries;
    const auto add = [&](const QString& term, QString words) {
        words = words.simplified().toLower();
        if (words.endsWith(u'.'))
            words.chop(1);
        entries << term + ": " + words;
    };
    if (manual) {
        for (const QString& entry : section.split(QStringLiteral(".TP\n"), Qt::SkipEmptyParts)) {
            const qsizetype lineEnd = entry.indexOf(u'\n');
            if (lineEnd > 0)
                add(entry.left(lineEnd).trimmed(), entry.mid(lineEnd + 1));
        }
        return entries;
    }
    // A term may name its value ("--random PAR") and stand alone on its line.
    static const QRegularExpression start(QStringLiteral("^  (\\S+(?: [A-Z]+)?)(?: +(.*))?$"));
    QString term, words;
    for (const QString& line : section.split(u'\n')) {
        const QRegularExpressionMatch match = start.match(line);
        if (match.hasMatch()) {
            if (!term.isEmpty())
                add(term, words);
            term = match.captured(1);
            words = match.captured(2);
        } else if (!term.isEmpty()) {
            words += u' ' + line;
        }
    }
    if (!term.isEmpty())
        add(term, words);
    return entries;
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

    // Each input that is no position gets a message naming it, quoted so that nothing of it acts
    // on the terminal, and why; the positions among it are still answered, and the program ends
    // with status 2. Guards against echoing escape sequences raw.
    void refusesWhatIsNoPosition_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("quoted");
        QTest::addColumn<QString>("reason");
        const auto row = [](const char* tag, const QByteArray& input, const QString& reason, QString quoted = {}) {
            QTest::newRow(tag) << input << (quoted.isEmpty() ? '"' + QString::fromUtf8(input) + '"' : quoted) << reason;
        };
        row("short", "ABC", "it has 3 characters, a position has 18 letters");
        row("long", "AAAAAAAAAAAAAAAAAA00", "it has 20 characters");
        row("letter M", "AAAAAAAAAAAAAAAAAM", "character 18 is no letter A to L");
        row("lower case", "aAAAAAAAAAAAAAAAAA", "character 1 is no letter A to L");
        row("corner hands differ", "AAAAAAAAAAAAAAAABA", "the two hands of the bottom-right corner differ");
        row("status not a digit 0 to 3", "AAAAAAAAAAAAAAAAAA4", "its 19th character is no status digit 0 to 3");
        row("escape sequence", "AB\x1b[2J\x1b]0;title\x07", "it has 16 characters", "\"AB\\x1b[2J\\x1b]0;title\\x07\"");
        row("C1 control", "A\xc2\x9b" "31m", "it has 5 characters", "\"A\\u009b31m\"");
        row("a byte of no UTF-8 (standard input only)", "A\xff\xc3", "it has 3 characters", "\"A\\xff\\xc3\"");
        row("quote, backslash and tab", "A\"B\\C\tD", "it has 7 characters", "\"A\\\"B\\\\C\\tD\"");
        row("characters counted, not bytes", "AAAAAAAAAAAAAAAAA\xc3\xa9", "character 18 is no letter A to L");
        row("turned text direction", "\xe2\x80\xae" "AAAA", "it has 5 characters", "\"\\u202eAAAA\"");
    }
    void refusesWhatIsNoPosition()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, quoted);
        QFETCH(QString, reason);
        for (const bool fromInput : {false, true}) {
            if (!fromInput && QString::fromUtf8(input).toUtf8() != input)
                continue;  // an argument of the test's process is text, with no bytes of no UTF-8
            const QByteArray first = "GGCDGGEFGHIJKKAFCC", last = "AAAAAAAAAAAAAAAAAA";
            const Run run = fromInput ? Solve({}, first + '\n' + input + '\n' + last + '\n')
                                      : Solve({first, QString::fromUtf8(input), last});
            QCOMPARE(run.status, 2);
            QCOMPARE(run.out.size(), 2);
            QVERIFY(AnswerFault(run.out[0], first).isEmpty());
            QCOMPARE(run.out[1], QString("AAAAAAAAAAAAAAAAAA 0"));
            QCOMPARE(run.err.size(), 1);
            QVERIFY2(run.err[0].startsWith("zentu-solve: " + quoted + " is not a position: ") && run.err[0].contains(reason),
                     qPrintable(run.err[0]));
            for (const char control : {'\x1b', '\x07', '\t'})
                QVERIFY(!run.errBytes.contains(control));
        }
    }

    // Blanks around an argument are no part of a position, and the message says so (standard
    // input passes them over). Guards against "its 19th character is no status digit".
    void argumentWithBlanksGetsItsReason_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("reason");
        QTest::newRow("leading blank") << " AAAAAAAAAAAAAAAAAA" << "it begins with a blank";
        QTest::newRow("leading tab") << "\tAAAAAAAAAAAAAAAAAA" << "it begins with a blank";
        QTest::newRow("trailing blank") << "AAAAAAAAAAAAAAAAAA " << "it ends with a blank";
    }
    void argumentWithBlanksGetsItsReason()
    {
        QFETCH(QString, argument);
        QFETCH(QString, reason);
        const Run run = Solve({argument});
        QCOMPARE(run.status, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.value(0).endsWith(" is not a position: " + reason), qPrintable(run.err.value(0)));
        QCOMPARE(Solve({}, argument.toUtf8()).out, QStringList{"AAAAAAAAAAAAAAAAAA 0"});
    }

    // Long input is quoted up to 64 characters, then cut with its length: a line of 100 million
    // characters costs a message of one short line. Guards against copying it whole.
    void longInputIsCutWithItsLength_data()
    {
        QTest::addColumn<bool>("fromInput");
        QTest::addColumn<int>("length");
        QTest::newRow("argument of 100,000") << false << 100'000;
        QTest::newRow("line of 100,000,000") << true << 100'000'000;
        QTest::newRow("argument of exactly 64") << false << 64;
    }
    void longInputIsCutWithItsLength()
    {
        QFETCH(bool, fromInput);
        QFETCH(int, length);
        const QByteArray input = "\xc3\xa9" + QByteArray(length - 1, 'A');
        const Run run = fromInput ? Solve({}, input + "  \r\n") : Solve({QString::fromUtf8(input)});
        QCOMPARE(run.status, 2);
        QCOMPARE(run.err.size(), 1);
        const QString shown = length > 64 ? "\"\u00e9" + QString(63, u'A') + "\u2026\" (" + QString::number(length) + " characters)"
                                          : '"' + QString::fromUtf8(input) + '"';
        QCOMPARE(run.err[0], "zentu-solve: " + shown + " is not a position: it has " + QString::number(length)
                                 + " characters, a position has 18 letters");
    }

    // A write or read that fails ends the program with a message and status 1: its output on a
    // full disk or closed, its input closed or a folder, also for --help and --version. Guards
    // against printing nothing and ending with 0.
    void failedWritesAndReadsAreTold_data()
    {
        QTest::addColumn<QString>("redirection");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QString fullDisk = "zentu-solve: cannot write standard output: no space is left on the device";
        const QString closedOutput = "zentu-solve: cannot write standard output: it is closed";
        QTest::newRow("answer to a full disk") << ">/dev/full" << QStringList{"HHHAHHHAHAHAHHHAHH"} << fullDisk;
        QTest::newRow("answer to a closed output") << ">&-" << QStringList{"HHHAHHHAHAHAHHHAHH"} << closedOutput;
        QTest::newRow("help to a full disk") << ">/dev/full" << QStringList{"--help"} << fullDisk;
        QTest::newRow("version to a closed output") << ">&-" << QStringList{"--version"} << closedOutput;
        QTest::newRow("input closed") << "<&-" << QStringList{} << "zentu-solve: cannot read standard input: it is closed";
        QTest::newRow("input a folder") << "</" << QStringList{} << "zentu-solve: cannot read standard input: it is a folder";
    }
    void failedWritesAndReadsAreTold()
    {
        QFETCH(QString, redirection);
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Run run = SolveRedirected(redirection, arguments);
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, QStringList{message});
    }

    // A settings file --saved cannot read is not "no saved game": it says why, with status 1,
    // and does not wait on a FIFO. A saved entry that is no position is quoted in full up to the
    // cut. Guards against "no saved game" for an unreadable file and a quote cut at 30.
    void savedGameThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("over 8 MiB") << "oversized" << 1 << "cannot read the settings file %1: the file is larger than 8 MiB";
        QTest::newRow("a folder") << "folder" << 1 << "cannot read the settings file %1: a folder is in its place";
        QTest::newRow("a FIFO") << "fifo" << 1
                                << "cannot read the settings file %1: something other than a file (a pipe or a device) is in its place";
        QTest::newRow("a symbolic link loop") << "loop" << 1 << "cannot read the settings file %1: its path is a loop of symbolic links";
        QTest::newRow("an entry of 40 characters") << "entry 40" << 2
                                                   << "\"" + QString(40, u'B') + "\" is not a position: it has 40 characters, a position has 18 letters";
        QTest::newRow("an entry of 100 characters") << "entry 100" << 2
                                                    << "\"" + QString(64, u'B') + "\u2026\" (100 characters) is not a position: it has 100 characters, a position has 18 letters";
    }
    void savedGameThatCannotBeRead()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QString, message);
        FreshConfig config;
        const QString path = config.IniPath();
        if (kind == "oversized")
            config.WriteIni("[Saved]\r\nposition=AAAAAAAAAAAAAAAAAA0\r\n" + QByteArray(8 * 1024 * 1024, ';'));
        if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        if (kind == "fifo")
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (kind == "loop")
            QVERIFY(QFile::link(path, path));
        if (kind.startsWith("entry"))
            config.WriteIni("[Saved]\r\nposition=" + QByteArray(kind.section(' ', 1).toInt(), 'B') + "\r\n");
        const Run run = Solve({"--saved"});
        QCOMPARE(run.status, status);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err, QStringList{"zentu-solve: " + (message.contains("%1") ? message.arg('"' + path + '"') : message)});
    }

    // --random N answers a fresh position of par N, which the printed solution solves; anything
    // but a number 1 to 11 after it is refused with status 2 before any position is answered.
    void randomPositionOfPar_data()
    {
        QTest::addColumn<QString>("par");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString range = ": a par is a number from 1 to 11";
        for (const char* par : {"1", "4", "8", "11"}) QTest::newRow(par) << par << 0 << QString();
        QTest::newRow("0") << "0" << 2 << "--random \"0\" is no par" + range;
        QTest::newRow("12") << "12" << 2 << "--random \"12\" is no par" + range;
        QTest::newRow("minus") << "-3" << 2 << "--random \"-3\" is no par" + range;
        QTest::newRow("word") << "five" << 2 << "--random \"five\" is no par" + range;
        QTest::newRow("empty") << "" << 2 << "--random \"\" is no par" + range;
        QTest::newRow("missing") << "<none>" << 2 << "--random needs a par" + range;
    }
    void randomPositionOfPar()
    {
        QFETCH(QString, par);
        QFETCH(int, status);
        QFETCH(QString, message);
        const QStringList arguments = par == "<none>" ? QStringList{"AAAAAAAAAAAAAAAAAA", "--random"}
                                                      : QStringList{"AAAAAAAAAAAAAAAAAA", "--random", par};
        const Run run = Solve(arguments);
        QCOMPARE(run.status, status);
        if (status != 0) {
            QVERIFY(run.out.isEmpty());
            QCOMPARE(run.err, QStringList{"zentu-solve: " + message});
            return;
        }
        QVERIFY(run.err.isEmpty());
        QCOMPARE(run.out.size(), 2);
        QCOMPARE(run.out[0], QString("AAAAAAAAAAAAAAAAAA 0"));
        const QString position = run.out[1].left(18);
        QCOMPARE(AnswerFault(run.out[1], position), QString());
        QCOMPARE(run.out[1].section(' ', 1, 1), par);
        // Another run gives another position (a fixed seed would give the same one).
        if (par == "8") QVERIFY(Solve({"--random", par}).out.value(0).left(18) != position);
    }

    // --help (and -h, as zentu takes it) and --version print and end with 0; any other option
    // is refused with status 2 before any position is answered.
    void helpVersionAndUnknownOptions_data()
    {
        QTest::addColumn<QString>("option");
        for (const char* option : {"--fast", "-x", "-", "--", "--saved=x", "--help2"})
            QTest::newRow(option) << option;
    }
    void helpVersionAndUnknownOptions()
    {
        QFETCH(QString, option);
        const Run help = Solve({"--help"});
        QCOMPARE(help.status, 0);
        QVERIFY(help.out.value(0).startsWith("Usage: zentu-solve"));
        QVERIFY(help.err.isEmpty());
        const Run shortHelp = Solve({"-h"});
        QCOMPARE(shortHelp.status, 0);
        QCOMPARE(shortHelp.out, help.out);
        const Run version = Solve({"--version"});
        QCOMPARE(version.status, 0);
        QCOMPARE(version.out, QStringList{"zentu-solve 1.0"});

        const Run unknown = Solve({"AAAAAAAAAAAAAAAAAA", option});
        QCOMPARE(unknown.status, 2);
        QVERIFY(unknown.out.isEmpty());
        QCOMPARE(unknown.err, QStringList{"zentu-solve: unknown option \"" + option + "\"; zentu-solve --help explains the options"});
    }

    // The manual page says what --help says: the same options and exit statuses in the same
    // words, the moves in any order, the status digit 0 to 3. Guards against the page drifting
    // from the program.
    void manualAgreesWithHelp()
    {
        const QString help = Solve({"--help"}).out.join('\n') + '\n';
        const QString manual = ManualText();
        QVERIFY(!manual.isEmpty());
        const QStringList helpOptions = Entries(Section(help, "Options:\n", "Exit status:"), false);
        const QStringList helpStatuses = Entries(Section(help + "\n", "Exit status:\n", "\n\n"), false);
        QCOMPARE(helpOptions.size(), 4);
        QCOMPARE(helpStatuses.size(), 3);
        QCOMPARE(Entries(Section(manual, ".SH OPTIONS\n", ".SH"), true), helpOptions);
        QCOMPARE(Entries(Section(manual, ".SH EXIT STATUS\n", ".SH"), true), helpStatuses);
        for (const QString* text : {&help, &manual}) {
            const QString words = text->simplified();
            QVERIFY(words.contains("The moves may be played in any order."));
            QVERIFY(words.contains("the status digit of a saved game (0 to 3), is allowed and ignored"));
            QVERIFY(words.contains("The two letters of a corner dial are equal."));
        }
        for (const char* option : {"--saved", "--random", "--help", "--version"})
            QVERIFY2(Section(manual, ".SH SYNOPSIS\n", ".SH").contains(option), option);
    }
};

QTEST_MAIN(TestZentuSolve)
#include "test_zentu_solve.moc"
