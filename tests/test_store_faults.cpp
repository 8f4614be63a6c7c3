// The game's Save and records when the settings file cannot take them: a full disk, another
// running copy storing a record while this one asks for a name, and names of characters
// beyond the Basic Multilingual Plane. Played through real key presses and the menu; the
// modal boxes are answered through the application's seam.
#include "test_support.h"

#include "platform/input_dialog.h"
#include "settings/profile_store.h"
#include "small_disk.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTimer>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using zentu::SavedGame;

namespace {

const Qt::KeyboardModifiers kTurnBack = Qt::KeypadModifier | Qt::AltModifier;
const Qt::KeyboardModifiers kTurnOn = Qt::KeypadModifier | Qt::ControlModifier;

// Solves the puzzle in two moves through the keypad, the second `elapsed` ms after the game
// started.
void SolveByKeys(TestGame& game, uint32_t elapsed)
{
    game.SetAllHands(0);
    game.Bring([](SavedGame& g) { g.elapsed = 0; });
    QTest::keyClick(game.Dial(-1, -1), Qt::Key_7, kTurnBack);
    game.ticks += elapsed;
    QTest::keyClick(game.Dial(-1, -1), Qt::Key_7, kTurnOn);
}

QString Read(const QString& section, const QString& key) { return ReadSetting(section, key, "-", 1000); }

// A file as a player keeps it: records, a saved game and notes, some 6 KB.
QByteArray PlayersFile()
{
    QByteArray text = "; my Zentu\r\n[Fastest]\r\ntime=70000\r\nname=Ann\r\n\r\n[Saved]\r\nposition=AAAAAAAAAAAAAAAAAA0\r\n"
                      "time=1\r\nmoves=1\r\nstart=AAAAAAAAAAAAAAAAAA\r\n";
    while (text.size() < 6000) text += "; a note of the player's, line " + QByteArray::number(text.size()) + "\r\n";
    return text;
}

// Puts the settings folder on a small disk for as long as it lives.
class ConfigOnSmallDisk {
public:
    ConfigOnSmallDisk() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(disk.Path())); }
    ~ConfigOnSmallDisk() { qputenv("XDG_CONFIG_HOME", saved_); }
    QString IniPath() const { return disk.FilePath("zentu.ini"); }
    QByteArray ReadIni() const
    {
        QFile file(IniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool WriteIni(const QByteArray& text) const
    {
        QFile file(IniPath());
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    }
    SmallDisk disk;

private:
    QByteArray saved_ = qgetenv("XDG_CONFIG_HOME");
};

// Another copy stopped in the middle of a change (as by Ctrl+Z in its terminal): this program
// started again with --hold-lock, holding the settings file's lock, stopped until it is killed.
// Should the test's process group be orphaned meanwhile (its starter left), the system wakes
// its stopped members with SIGHUP and SIGCONT: the holder takes no notice and keeps the lock.
int HoldLockStopped(const char* lockPath)
{
    signal(SIGHUP, SIG_IGN);
    const int fd = open(lockPath, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) return 1;
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    raise(SIGSTOP);
    pause();
    return 0;
}

// Counts the paints of a window, to show that it goes on drawing.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* window) { window->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace

class TestStoreFaults : public QObject {
    Q_OBJECT
private slots:
    void init() { SetTodaySource([] { return QDate(1994, 3, 5); }); }
    void cleanup() { SetTodaySource(nullptr); }

    // Save on a disk that is full: one warning naming the file and the reason, the file kept byte
    // for byte; with room again the same Save is kept whole. Guards against a Save that emptied
    // the file and said nothing.
    void saveOnAFullDiskTellsThePlayer()
    {
        ConfigOnSmallDisk config;
        if (!config.disk.Mounted()) QSKIP("cannot mount a small tmpfs (needs root): the full-disk Save did not run");
        QVERIFY(config.WriteIni(PlayersFile()));
        TestGame game;
        const QByteArray before = config.ReadIni();
        QVERIFY(config.disk.LeaveFree(4096));
        game.script->ThenReply(IDYES);  // overwrite the saved position
        ModalRequest warning;
        game.script->Then([&](const ModalRequest& r) {
            warning = r;
            return int(IDOK);
        });
        game.Choose(CM_SAVE);
        QVERIFY2(game.script->Done(), qPrintable(game.script->unexpected.join("; ")));
        QCOMPARE(warning.kind, ModalKind::MessageBox);
        QCOMPARE(warning.style, MessageStyle::OkWarning);
        QVERIFY2(warning.text.contains(config.IniPath()) && warning.text.contains("No space is left on the device"),
                 qPrintable(warning.text));
        QCOMPARE(config.ReadIni(), before);

        QVERIFY(config.disk.Empty());
        game.script->ThenReply(IDYES);
        game.ticks += 4321;
        game.Choose(CM_SAVE);
        QVERIFY(game.script->Done());
        QCOMPARE(Read("Saved", "time"), QString("4321"));
        QCOMPARE(Read("Saved", "moves"), QString("0"));
        QCOMPARE(Read("Saved", "start"), Read("temp", "temp"));
        QCOMPARE(Read("Saved", "position").size(), 19);
    }

    // A lock file left beside the settings file that names a running process of this program
    // (as one left in a sandbox, where every copy is process 1, names the next copy too) holds
    // nothing: Save and a record are kept at once, with no warning, and the lock file is gone.
    // Guards against taking such a lock for a live copy's, which failed every Save after 3 s.
    void saveAndRecordBesideALockThatNamesALiveCopy()
    {
        FreshConfig config;
        const QString lockPath = config.IniPath() + ".lock";
        QFile lock(lockPath);
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n'
                   + QSysInfo::machineHostName().toUtf8() + '\n');
        lock.close();
        TestGame game;
        QElapsedTimer timer;
        timer.start();
        game.Choose(CM_SAVE);
        game.script->ThenDialog();  // the name question, OK with the field as it came
        game.script->ThenDialog();  // the solved dialog
        SolveByKeys(game, 5000);
        QVERIFY2(game.script->Done(), qPrintable(game.script->unexpected.join("; ")));
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed()) + " ms"));
        QCOMPARE(Read("Saved", "position").size(), 19);
        QCOMPARE(Read("Fastest", "time"), QString("5000"));
        QVERIFY(!QFileInfo::exists(lockPath));
    }

    // A solve that beats both records on a full disk: the name is asked once, then one warning
    // for the game and its two records, and the file and the View menu stay as they were.
    // Guards against a warning for each of the records and the history, which are one change.
    void recordOnAFullDiskTellsThePlayerOnce()
    {
        ConfigOnSmallDisk config;
        if (!config.disk.Mounted()) QSKIP("cannot mount a small tmpfs (needs root): the full-disk record did not run");
        QVERIFY(config.WriteIni(PlayersFile()));
        TestGame game;
        const QByteArray before = config.ReadIni();
        const int viewItems = game.ViewMenu()->actions().size();
        QVERIFY(config.disk.LeaveFree(4096));
        game.script->ThenDialog();  // the name question, OK with the field as it came
        ModalRequest warning;
        game.script->Then([&](const ModalRequest& r) {
            warning = r;
            return int(IDOK);
        });
        game.script->ThenDialog();  // the solved dialog, and no other warning after it
        SolveByKeys(game, 5000);
        QVERIFY2(game.script->Done(), qPrintable(game.script->unexpected.join("; ")));
        QCOMPARE(warning.kind, ModalKind::MessageBox);
        QVERIFY2(warning.text.contains(config.IniPath()) && warning.text.contains("No space is left on the device"),
                 qPrintable(warning.text));
        QVERIFY2(warning.text.startsWith("This game and your record could not be kept"), qPrintable(warning.text));
        QCOMPARE(config.ReadIni(), before);
        QCOMPARE(game.ViewMenu()->actions().size(), viewItems);
    }

    // A full disk at start-up: the game's window is on screen before the warning that its start
    // could not be kept, the warning is the window's own, and it comes once. Guards against a
    // warning that opened alone, with the game appearing only after OK.
    void startUpWarningComesWithTheWindow()
    {
        ConfigOnSmallDisk config;
        if (!config.disk.Mounted()) QSKIP("cannot mount a small tmpfs (needs root): the full-disk start did not run");
        QVERIFY(config.WriteIni(PlayersFile()));
        QVERIFY(config.disk.LeaveFree(4096));
        TPuzzleApp app;
        QList<ModalRequest> told;
        bool windowShown = false;
        app.SetModalAnswerer([&](const ModalRequest& r) {
            told.push_back(r);
            windowShown = app.MainWindow() && app.MainWindow()->window()->isVisible();
            return int(IDOK);
        });
        app.InitInstance();
        std::unique_ptr<TFrame> frame(FrameOf(app.MainWindow()));
        QTRY_COMPARE(told.size(), 1);
        QTest::qWait(50);
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].text.contains("could not be kept") && told[0].text.contains("No space is left on the device"),
                 qPrintable(told[0].text));
        QVERIFY(windowShown);
        QVERIFY(told[0].owner && told[0].owner->window() == frame.get());
        QCOMPARE(config.ReadIni(), PlayersFile());
    }

    // Another copy stopped in the middle of its change holds the file's lock: a start, a Save and
    // a solve that beats both records each wait once, for the lock's time, and warn once, and
    // the window goes on drawing while they wait. Guards against a solve that waited twice (its
    // records and its history were separate changes) and warned twice, and against a wait that
    // froze the window.
    void heldLockCostsOneWaitAndOneWarningPerAction()
    {
        FreshConfig config;
        config.WriteIni("[Fastest]\r\ntime=70000\r\nname=Ann\r\n[Fewest]\r\nmoves=40\r\nname=Bob\r\n");
        const QByteArray before = config.ReadIni();
        QProcess holder;
        holder.start(QCoreApplication::applicationFilePath(), {"--hold-lock", config.IniPath() + ".lock"});
        QVERIFY(holder.waitForReadyRead(30000));
        const auto waitedOnce = [](qint64 ms) { return ms >= 2500 && ms < 5500; };

        QElapsedTimer clock;
        clock.start();
        TestGame game;
        const qint64 startUp = clock.elapsed();
        QCOMPARE(game.script->seen.size(), size_t(1));
        QVERIFY2(game.script->seen[0].text.contains("Another copy of the program keeps it locked"), qPrintable(game.script->seen[0].text));
        QVERIFY2(waitedOnce(startUp), qPrintable(QString::number(startUp) + " ms"));
        game.script->unexpected.clear();

        // Each action: a repaint asked for while it waits, and the paints seen when it warns.
        TClock* dial = game.Dial(0, 0);
        PaintCounter counter(dial);
        QStringList warnings;
        int paintsWhenTold = 0;
        const auto warned = [&](const ModalRequest& r) {
            warnings << r.text;
            paintsWhenTold = counter.paints;
            return int(IDOK);
        };
        const auto act = [&](const std::function<void()>& action) {
            counter.paints = 0;
            paintsWhenTold = 0;
            QTimer::singleShot(500, dial, [dial] { dial->update(); });
            clock.restart();
            action();
            return clock.elapsed();
        };

        game.script->Then(warned);
        const qint64 save = act([&] { game.Choose(CM_SAVE); });
        QVERIFY2(game.script->Done(), qPrintable(game.script->unexpected.join("; ")));
        QVERIFY2(waitedOnce(save), qPrintable(QString::number(save) + " ms"));
        QVERIFY2(paintsWhenTold > 0, "the window did not draw while the Save waited");

        game.script->ThenDialog();  // the name question
        game.script->Then(warned);
        game.script->ThenDialog();  // the solved dialog
        const qint64 solve = act([&] { SolveByKeys(game, 5000); });
        QVERIFY2(game.script->Done(), qPrintable(game.script->unexpected.join("; ")));
        QVERIFY2(waitedOnce(solve), qPrintable(QString::number(solve) + " ms"));
        QVERIFY2(paintsWhenTold > 0, "the window did not draw while the solve waited");
        QCOMPARE(warnings.size(), 2);
        QVERIFY2(warnings[1].startsWith("This game and your record could not be kept"), qPrintable(warnings[1]));

        holder.kill();
        QVERIFY(holder.waitForFinished(30000));
        QCOMPARE(config.ReadIni(), before);
    }

    // Another running copy stores a fastest time while this one asks for the name. The better of
    // the two stays, with its own holder; the fewest-moves record, still beaten, is stored.
    void recordStoredMeanwhileByAnotherCopy_data()
    {
        QTest::addColumn<QString>("othersTime");
        QTest::addColumn<QString>("keptTime");
        QTest::addColumn<QString>("keptName");
        QTest::addColumn<QString>("menuEntry");
        QTest::newRow("a better one is kept") << "50100" << "50100" << "Other" << "00:00:50 by Other on 01/01/1990";
        QTest::newRow("an equal one is kept") << "60100" << "60100" << "Other" << "00:01:00 by Other on 01/01/1990";
        QTest::newRow("a worse one is beaten") << "65000" << "60100" << "Player" << "00:01:00 by Player on 03/05/1994";
    }
    void recordStoredMeanwhileByAnotherCopy()
    {
        QFETCH(QString, othersTime);
        QFETCH(QString, keptTime);
        QFETCH(QString, keptName);
        QFETCH(QString, menuEntry);
        FreshConfig config;
        config.WriteIni("[Fastest]\r\ntime=70000\r\nname=Ann\r\ndate=02/02/1990\r\n"
                        "[Fewest]\r\nmoves=40\r\nname=Bob\r\ndate=02/02/1990\r\n");
        TestGame game;
        game.script->Then([&](const ModalRequest& r) {
            TProfileStore otherCopy(config.IniPath());
            otherCopy.WriteStrings("Fastest", {{"time", othersTime}, {"name", "Other"}, {"date", "01/01/1990"}});
            r.dialog->ControlAs<QLineEdit>(TInputDialog::EditId)->setText("Player");
            r.dialog->Command(IDOK);
            return r.dialog->result();
        });
        game.script->ThenDialog();
        SolveByKeys(game, 60100);
        QVERIFY2(game.script->Done(), qPrintable(game.script->unexpected.join("; ")));
        QCOMPARE(Read("Fastest", "time"), keptTime);
        QCOMPARE(Read("Fastest", "name"), keptName);
        QCOMPARE(Read("Fewest", "moves"), QString("2"));
        QCOMPARE(Read("Fewest", "name"), QString("Player"));
        QCOMPARE(GetMenuString(game.window->HofFastestMenu(), 0), menuEntry);
    }

    // A name of characters beyond the Basic Multilingual Plane (each two UTF-16 units) is shown
    // whole in the name field and stored as typed, and the field takes no 64th character.
    void namesBeyondTheBasicPlane_data()
    {
        QTest::addColumn<int>("storedFaces");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        const QString face = QString::fromUcs4(U"\U0001F600");
        QTest::newRow("40 faces come back whole") << 40 << "" << face.repeated(40);
        QTest::newRow("a letter after 40 faces") << 40 << "x" << face.repeated(40) + "x";
        QTest::newRow("no 64th character after 63 faces") << 63 << "x" << face.repeated(63);
    }
    void namesBeyondTheBasicPlane()
    {
        QFETCH(int, storedFaces);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        const QString stored = QString::fromUcs4(U"\U0001F600").repeated(storedFaces);
        FreshConfig config;
        config.WriteIni("[Fastest]\r\ntime=70000\r\nname=" + stored.toUtf8() + "\r\n[Fewest]\r\nmoves=1\r\n");
        TestGame game;
        QString shown;
        game.script->Then([&](const ModalRequest& r) {
            auto* edit = r.dialog->ControlAs<QLineEdit>(TInputDialog::EditId);
            shown = edit->text();
            QTest::keyClick(edit, Qt::Key_End);
            QTest::keyClicks(edit, typed);
            r.dialog->Command(IDOK);
            return r.dialog->result();
        });
        game.script->ThenDialog();
        SolveByKeys(game, 60100);
        QVERIFY2(game.script->Done(), qPrintable(game.script->unexpected.join("; ")));
        QCOMPARE(shown, stored);
        QCOMPARE(Read("Fastest", "name"), expected);
        QCOMPARE(ReadSetting("Fastest", "name", "", 63), expected);
    }
};

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--hold-lock") == 0) return HoldLockStopped(argv[2]);
    QApplication app(argc, argv);
    TestStoreFaults test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_store_faults.moc"
