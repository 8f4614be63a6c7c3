// Every solved game in the settings file's [History]: games solved in the real window by keys,
// by the Autosolver and by the Fewest Moves solver; the 1,000 cap with the player's own lines;
// a full disk; another running copy adding its games at the same time; a copy killed while it
// writes. The other copies are this program started again with --other-copy or --writer.
#include "test_support.h"

#include "records/solve_history.h"
#include "dialogs/solved_dialog.h"
#include "dialogs/solver_dialog.h"
#include "records/time_text.h"
#include "settings/profile_store.h"
#include "settings/profile_text.h"
#include "puzzle/position.h"
#include "small_disk.h"
#include "solver/fewest_moves.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

using zentu::HistoryLimit;
using zentu::Mover;
using zentu::ParsePosition;
using zentu::ParseSolveEntry;
using zentu::PositionHands;
using zentu::SolveEntry;
using zentu::SolveEntryText;
using zentu::SolveFewestMoves;

namespace {

// A game one move from solved: every upper hand and both hands of the corners at eleven, the
// other lower hands at twelve. With the pins up, as the game starts, Ctrl+keypad 7 solves it:
// its par is 1.
const QByteArray OneMove = "LLLALLLALALALLLALL";

// Records no solve here can beat, so that no name is asked, and the saved game one move from
// solved, 5 seconds and 7 moves into it.
QByteArray BaseFile()
{
    return "[Fastest]\r\ntime=0\r\nname=Ann\r\n[Fewest]\r\nmoves=0\r\nname=Ann\r\n[Saved]\r\nposition=" + OneMove
           + "0\r\ntime=5000\r\nmoves=7\r\nstart=" + OneMove + "\r\n";
}

QString Entry(const QByteArray& ini, int key)
{
    return ProfileText::Value(ini, zentu::Settings::HistorySection, QString::number(key)).value_or(QString());
}

// The values of keys 1, 2, ... up to the first missing one.
QStringList Entries(const QByteArray& ini)
{
    QStringList entries;
    for (int key = 1;; ++key) {
        const std::optional<QString> value = ProfileText::Value(ini, zentu::Settings::HistorySection, QString::number(key));
        if (!value) return entries;
        entries << *value;
    }
}

const QRegularExpression SolvedToday(R"(^1994-03-05T([01]\d|2[0-3]):[0-5]\d:[0-5]\d,)");

// What the solved dialog showed.
struct Shown {
    QString moves, time;
};

ModalScript::Answer ReadSolvedDialog(Shown& shown)
{
    return [&shown](const ModalRequest& r) {
        shown = {r.dialog->ControlText(TSolvedDialog::MovesId), r.dialog->ControlText(TSolvedDialog::TimeId)};
        r.dialog->Command(IDOK);
        return r.dialog->result();
    };
}

// Restores the saved game and solves it with Ctrl+keypad 7, `more` ms after the Restore.
Shown RestoreAndSolve(TestGame& game, uint32_t more)
{
    game.script->ThenReply(IDYES);
    game.Choose(CM_RESTORE);
    game.ticks += more;
    Shown shown;
    game.script->Then(ReadSolvedDialog(shown));
    QTest::keyClick(game.Dial(-1, -1), Qt::Key_7, Qt::KeypadModifier | Qt::ControlModifier);
    return shown;
}

// Restores the saved game and lets a solver solve it: the Autosolver (Ctrl+A) or the Fewest
// Optimal Solve (Ctrl+O), started with Go.
void RestoreAndRunSolver(TestGame& game, int key, Shown& shown)
{
    game.script->ThenReply(IDYES);
    game.Choose(CM_RESTORE);
    QTest::keyClick(game.frame, Qt::Key(key), Qt::ControlModifier);
    TSolverDialog* solver = game.window->SolverDialog();
    QVERIFY(MakeActive(solver));
    game.script->Then(ReadSolvedDialog(shown));
    QTest::mouseClick(solver->Control(TSolverDialog::GoId), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(game.window->State().Solved, 10000);
}

// Puts the settings folder on a small disk for as long as it lives.
class ConfigOnSmallDisk {
public:
    ConfigOnSmallDisk() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(disk.Path())); }
    ~ConfigOnSmallDisk() { qputenv("XDG_CONFIG_HOME", saved_); }
    SmallDisk disk;

private:
    QByteArray saved_ = qgetenv("XDG_CONFIG_HOME");
};

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

SolveEntry OtherCopysEntry(int n) { return {"2026-12-21T10:00:00", 1000 + n, 20, 9, Mover::Autosolver}; }

// This program as another running copy of the game: adds `count` solves to the history of the
// file at `path` (a negative count: until it is killed).
int RunOtherCopy(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TProfileStore store(QString::fromLocal8Bit(argv[2]));
    const int count = atoi(argv[3]);
    for (int n = 0; count < 0 || n < count; ++n) {
        if (!AppendToHistory(store, OtherCopysEntry(n))) return 1;
        // Between two of its games the lock is free a moment, as between any copy's changes;
        // back to back, a slow build could leave the game here waiting past its limit.
        QThread::msleep(2);
    }
    return 0;
}

QProcess* StartOtherCopy(const QString& path, int count)
{
    auto* process = new QProcess;
    process->start(QCoreApplication::applicationFilePath(), {"--other-copy", path, QString::number(count)});
    return process->waitForStarted() ? process : nullptr;
}

}  // namespace

class TestHistory : public QObject {
    Q_OBJECT
private slots:
    void init() { config_ = std::make_unique<RecordsConfig>(); }
    void cleanup() { config_.reset(); }

    // One entry per solved game, in order, with the time and moves the solved dialog showed, the
    // start's par and who solved it; a second solve of the same game adds nothing. Guards
    // against solves that are lost, counted twice, or given to the player when a solver moved.
    void everySolveIsKeptOnce()
    {
        config_->WriteIni(BaseFile());
        TestGame game;
        const Shown byKeys = RestoreAndSolve(game, 2345);
        QCOMPARE(byKeys.moves, QString("8"));
        // Solved again in the same game: the game reports a solve once.
        QTest::keyClick(game.Dial(-1, -1), Qt::Key_7, Qt::KeypadModifier | Qt::AltModifier);
        QTest::keyClick(game.Dial(-1, -1), Qt::Key_7, Qt::KeypadModifier | Qt::ControlModifier);
        Shown byAutosolver, byFewest;
        RestoreAndRunSolver(game, Qt::Key_A, byAutosolver);
        RestoreAndRunSolver(game, Qt::Key_O, byFewest);
        QVERIFY2(game.script->Done(), qPrintable(game.script->unexpected.join("; ")));

        const QStringList entries = Entries(config_->ReadIni());
        QCOMPARE(entries.size(), 3);
        for (const QString& entry : entries) QVERIFY2(SolvedToday.match(entry).hasMatch(), qPrintable(entry));
        QCOMPARE(entries[0].mid(19), QString(",7345,8,1,player"));
        QCOMPARE(TimeToText(7345), byKeys.time);
        const std::optional<SolveEntry> autosolved = ParseSolveEntry(entries[1].toStdString());
        QVERIFY(autosolved);
        QCOMPARE(QString::number(autosolved->moves), byAutosolver.moves);
        QCOMPARE(TimeToText(autosolved->elapsed), byAutosolver.time);
        QCOMPARE(autosolved->par, 1);
        QCOMPARE(autosolved->who, Mover::Autosolver);
        const std::optional<SolveEntry> optimal = ParseSolveEntry(entries[2].toStdString());
        QVERIFY(optimal);
        QCOMPARE(QString::number(optimal->moves), byFewest.moves);
        QCOMPARE(optimal->moves, 8);  // the 7 of the saved game and the one optimal move
        QCOMPARE(optimal->par, 1);
        QCOMPARE(optimal->who, Mover::OptimalSolver);
    }

    // A solve at the last second of a day: its entry and its record are dated from one reading
    // of the clock, that day's date with that second. Guards against the date and the time of
    // day read apart, which dated a solve at midnight a day early.
    void aSolveAtMidnightIsDatedFromOneReading()
    {
        config_->WriteIni(BaseFile().replace("time=0\r\n", "time=999999\r\n"));
        int readings = 0;
        SetLocalNowSource([&readings] {
            return ++readings == 1 ? QDateTime(QDate(1994, 3, 5), QTime(23, 59, 59, 999)) : QDateTime(QDate(1994, 3, 6), QTime(0, 0));
        });
        TestGame game;
        game.script->ThenReply(IDYES);
        game.Choose(CM_RESTORE);
        game.script->ThenDialog();  // the name question of the new fastest time
        game.script->ThenDialog();  // the solved dialog
        QTest::keyClick(game.Dial(-1, -1), Qt::Key_7, Qt::KeypadModifier | Qt::ControlModifier);
        SetLocalNowSource(nullptr);
        QVERIFY2(game.script->Done(), qPrintable(game.script->unexpected.join("; ")));
        QCOMPARE(readings, 1);
        const QByteArray ini = config_->ReadIni();
        QVERIFY2(Entry(ini, 1).startsWith("1994-03-05T23:59:59,"), qPrintable(Entry(ini, 1)));
        QCOMPARE(ProfileText::Value(ini, "Fastest", "date"), QString("03/05/1994"));
    }

    // The par is the start's, not that of the position the game was solved from: a restored
    // game one move from solved whose start is a scramble.
    void parOfTheStart()
    {
        const std::string start = "EEGEIIDEKDICAACKJJ";
        PositionHands hands{};
        QVERIFY(ParsePosition(start, hands));
        const int par = int(SolveFewestMoves(hands).size());
        QVERIFY(par > 1);
        config_->WriteIni(BaseFile().replace("start=" + OneMove, "start=" + QByteArray(start.c_str())));
        TestGame game;
        const Shown shown = RestoreAndSolve(game, 1);
        QCOMPARE(shown.moves, QString("8"));
        QCOMPARE(Entry(config_->ReadIni(), 1).section(',', 3), QString("%1,player").arg(par));
    }

    // A full history keeps 1,000 entries: the oldest goes, the newest takes key 1000, the
    // player's own lines in the section stay (a numbered one moves down with the entries), and
    // the rest of the file is untouched.
    void theOldestGoFirst()
    {
        QByteArray history = "[History]\r\n; my games since March\r\nnote=best week ever\r\n";
        for (int key = 1; key <= HistoryLimit; ++key) {
            const QByteArray value = key == 3 ? QByteArray("a line of mine")
                                              : "1994-03-01T12:00:00," + QByteArray::number(key) + ",9,9,player";
            history += QByteArray::number(key) + "=" + value + "\r\n";
        }
        config_->WriteIni(BaseFile() + history + "[Other]\r\nkept=yes\r\n");
        TestGame game;
        RestoreAndSolve(game, 100);
        QVERIFY(game.script->Done());

        const QByteArray ini = config_->ReadIni();
        QCOMPARE(Entries(ini).size(), HistoryLimit);
        QCOMPARE(Entry(ini, 1), QString("1994-03-01T12:00:00,2,9,9,player"));
        QCOMPARE(Entry(ini, 2), QString("a line of mine"));
        QCOMPARE(Entry(ini, 999), QString("1994-03-01T12:00:00,1000,9,9,player"));
        QVERIFY(Entry(ini, HistoryLimit).endsWith(",5100,8,1,player"));
        QVERIFY(!ProfileText::Value(ini, zentu::Settings::HistorySection, "1001"));
        QCOMPARE(ProfileText::Value(ini, zentu::Settings::HistorySection, "note"), QString("best week ever"));
        QVERIFY(ini.contains("\r\n; my games since March\r\n"));
        QCOMPARE(ProfileText::Value(ini, "Other", "kept"), QString("yes"));
        const auto outside = [](const QByteArray& text) {
            return ProfileText::WithoutSection(ProfileText::WithoutSection(text, zentu::Settings::HistorySection), zentu::Settings::TempSection);
        };
        QCOMPARE(outside(ini), outside(BaseFile() + history + "[Other]\r\nkept=yes\r\n"));
    }

    // A solve on a full disk: one warning naming the file and the reason, then the solved
    // dialog as always, and the file byte for byte as it was; with room again the next solve is kept,
    // and nothing before it is lost.
    void fullDiskTellsThePlayer()
    {
        ConfigOnSmallDisk config;
        if (!config.disk.Mounted()) QSKIP("cannot mount a small tmpfs (needs root): the full-disk solve did not run");
        const QString path = config.disk.FilePath("zentu.ini");
        QByteArray text = BaseFile() + "[History]\r\n";
        for (int key = 1; key <= 120; ++key) text += QByteArray::number(key) + "=1994-03-01T12:00:00,1000,9,9,player\r\n";
        QVERIFY(WriteFile(path, text));
        TestGame game;
        game.script->ThenReply(IDYES);
        game.Choose(CM_RESTORE);  // writes the start before the disk is full
        const QByteArray before = ReadFile(path);
        QVERIFY(config.disk.LeaveFree(4096));
        ModalRequest warning;
        game.script->Then([&](const ModalRequest& r) {
            warning = r;
            return int(IDOK);
        });
        game.script->ThenDialog();
        QTest::keyClick(game.Dial(-1, -1), Qt::Key_7, Qt::KeypadModifier | Qt::ControlModifier);
        QVERIFY2(game.script->Done(), qPrintable(game.script->unexpected.join("; ")));
        QCOMPARE(warning.kind, ModalKind::MessageBox);
        QCOMPARE(warning.style, MessageStyle::OkWarning);
        QCOMPARE(warning.caption, QString("Statistics"));
        QVERIFY2(warning.text.contains(path) && warning.text.contains("No space is left on the device"), qPrintable(warning.text));
        QCOMPARE(ReadFile(path), before);

        QVERIFY(config.disk.Empty());
        RestoreAndSolve(game, 10);
        QVERIFY(game.script->Done());
        const QStringList entries = Entries(ReadFile(path));
        QCOMPARE(entries.size(), 121);
        QVERIFY(entries.last().endsWith(",5010,8,1,player"));
    }

    // Another running copy adds its games while this one solves twenty: every game of both is
    // kept once, under keys 1, 2, ... without a gap.
    void twoCopiesLoseNothing()
    {
        config_->WriteIni(BaseFile());
        TestGame game;
        std::unique_ptr<QProcess> other(StartOtherCopy(config_->IniPath(), 150));
        QVERIFY(other);
        for (int n = 0; n < 20; ++n) RestoreAndSolve(game, 1);
        QVERIFY(other->waitForFinished(60000));
        QCOMPARE(other->exitCode(), 0);
        QVERIFY(game.script->Done());

        const QStringList entries = Entries(config_->ReadIni());
        QCOMPARE(entries.size(), 170);
        QCOMPARE(entries.filter(",8,1,player").size(), 20);
        int next = 0;
        for (const QString& entry : entries)
            if (entry.endsWith(",autosolver")) QCOMPARE(entry, QString::fromStdString(SolveEntryText(OtherCopysEntry(next++))));
        QCOMPARE(next, 150);
    }

    // A copy killed while it adds its games leaves a history in which every key holds a whole
    // entry; the next solve here takes over its lock, adds one entry after them and leaves no
    // temporary file behind.
    void killedCopyLeavesWholeEntries_data()
    {
        QTest::addColumn<int>("afterEntries");
        QTest::newRow("at once") << 0;
        QTest::newRow("after 3") << 3;
        QTest::newRow("after 25") << 25;
    }
    void killedCopyLeavesWholeEntries()
    {
        QFETCH(int, afterEntries);
        config_->WriteIni(BaseFile());
        std::unique_ptr<QProcess> writer(StartOtherCopy(config_->IniPath(), -1));
        QVERIFY(writer);
        QTRY_VERIFY_WITH_TIMEOUT(Entries(config_->ReadIni()).size() >= afterEntries, 20000);
        writer->kill();
        QVERIFY(writer->waitForFinished(10000));

        const QStringList written = Entries(config_->ReadIni());
        for (int n = 0; n < written.size(); ++n)
            QCOMPARE(written[n], QString::fromStdString(SolveEntryText(OtherCopysEntry(n))));
        TestGame game;
        RestoreAndSolve(game, 1);
        QVERIFY(game.script->Done());
        const QStringList after = Entries(config_->ReadIni());
        QCOMPARE(after.size(), written.size() + 1);
        QVERIFY(after.last().endsWith(",5001,8,1,player"));
        QDirIterator files(QFileInfo(config_->IniPath()).absolutePath(), QDir::Files | QDir::Hidden);
        while (files.hasNext()) QVERIFY2(!files.next().endsWith(".tmp"), qPrintable(files.filePath()));
    }

private:
    std::unique_ptr<RecordsConfig> config_;
};

int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--other-copy") == 0) return RunOtherCopy(argc, argv);
    QApplication app(argc, argv);
    TestHistory test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_history.moc"
