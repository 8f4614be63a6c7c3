// New, Save and Restore; the solved dialog and the Hall of Fame; the record entries of the
// View menu; damaged settings files.
#include "test_support.h"

#include "dialogs/solved_dialog.h"
#include "platform/input_dialog.h"
#include "settings/profile_text.h"

#include <QLineEdit>
#include <QRegularExpression>

using zentu::SavedGame;

namespace {
// Brings the puzzle to one move before solved, then makes that move at the given count and time.
void Solve(TestGame& game, int moves, int elapsed)
{
    game.SetAllHands(0);
    game.window->TurnWheel(16, 16, 11);
    game.Bring([&](SavedGame& g) {
        g.moves = int16_t(moves - 1);
        g.elapsed = elapsed;
    });
    game.window->TurnWheel(16, 16, 1);
}

// The name question's answer: types a name (or keeps the field), OK or Cancel. Records what it was shown.
struct NameAnswer {
    QString title, shownName;
    ModalScript::Answer Answer(const QString& typed, int command)
    {
        return [this, typed, command](const ModalRequest& r) {
            title = r.dialog->windowTitle();
            auto* edit = r.dialog->ControlAs<QLineEdit>(TInputDialog::EditId);
            shownName = edit->text();
            if (!typed.isNull()) edit->setText(typed);
            r.dialog->Command(command);
            return r.dialog->result();
        };
    }
};

// The View menu's items up to its separator and Statistics, which always stay last; a mark that
// no comparison expects when they are not last.
QStringList ViewItems(TestGame& game)
{
    QStringList items;
    for (QAction* a : game.ViewMenu()->actions()) items << (a->isSeparator() ? "-" : a->text());
    if (items.size() < 2 || items.mid(items.size() - 2) != QStringList({"-", "S&tatistics...\tF4"}))
        return items << "(Statistics not last)";
    return items.mid(0, items.size() - 2);
}
}  // namespace

class TestGameRecords : public QObject {
    Q_OBJECT
private slots:
    void init() { config_ = std::make_unique<RecordsConfig>(); }
    void cleanup() { config_.reset(); }

    // New asks while a game is on; Yes scrambles (never eleven o'clock) and starts afresh.
    void newGame()
    {
        TestGame game;
        game.window->TurnWheel(16, 16, 1);
        const QByteArray before = config_->ReadIni();
        game.script->ThenReply(IDNO);
        game.Choose(CM_NEW);
        QCOMPARE(int(game.window->State().MoveCount), 1);
        QCOMPARE(config_->ReadIni(), before);
        game.script->ThenReply(IDYES);
        game.ticks += 5000;
        game.Choose(CM_NEW);
        QCOMPARE(int(game.window->State().MoveCount), 0);
        QCOMPARE(game.window->State().StartTime, game.ticks);
        const QString start = IniSetting(config_->ReadIni(), "temp", "temp");
        QCOMPARE(start.size(), 18);
        QVERIFY(!start.contains('L'));
        QCOMPARE(game.script->seen.back().text, QString("Current state of puzzle will be lost.\r\rDo you want to proceed?"));
        QVERIFY(game.script->Done());
    }

    // Save asks only when a position is saved already, and enables Restore.
    void saveQuestions()
    {
        TestGame game;
        game.Choose(CM_SAVE);
        QVERIFY(game.script->seen.empty());
        QVERIFY(!(GetMenuState(game.frame->Bar(), CM_RESTORE) & MF_GRAYED));
        game.script->ThenReply(IDNO);
        game.Choose(CM_SAVE);
        QCOMPARE(game.script->seen.size(), size_t(1));
        QCOMPARE(game.script->seen[0].caption, QString("Save Current Position"));
    }

    // Save then Restore gives back the hands, moves, flags, the running time and the start position.
    void saveAndRestore()
    {
        TestGame game;
        const QString start = IniSetting(config_->ReadIni(), "temp", "temp");
        for (int i = 0; i < 3; ++i) game.window->TurnWheel(280, 16, 1);
        game.Bring([](SavedGame& g) { g.solverUsed = true; });
        game.ticks += 65000;
        std::array<int16_t, 18> hands{};
        for (int k = 0; k < 9; ++k) {
            hands[2 * k] = game.Dial(k / 3 - 1, k % 3 - 1)->GetHand(1);
            hands[2 * k + 1] = game.Dial(k / 3 - 1, k % 3 - 1)->GetHand(2);
        }
        game.Choose(CM_SAVE);
        QCOMPARE(IniSetting(config_->ReadIni(), "Saved", "time"), QString("65000"));
        QCOMPARE(IniSetting(config_->ReadIni(), "Saved", "moves"), QString("3"));
        QCOMPARE(IniSetting(config_->ReadIni(), "Saved", "position").right(1), QString("2"));

        game.script->ThenReply(IDYES);
        game.Choose(CM_NEW);
        game.window->TurnWheel(16, 16, 5);
        game.ticks += 1000000;
        game.script->ThenReply(IDYES);
        game.Choose(CM_RESTORE);
        for (int k = 0; k < 9; ++k) {
            QCOMPARE(game.Dial(k / 3 - 1, k % 3 - 1)->GetHand(1), hands[2 * k]);
            QCOMPARE(game.Dial(k / 3 - 1, k % 3 - 1)->GetHand(2), hands[2 * k + 1]);
        }
        QCOMPARE(int(game.window->State().MoveCount), 3);
        QVERIFY(game.window->State().SolverUsed);
        QVERIFY(!game.window->State().Solved);
        QCOMPARE(game.ticks - game.window->State().StartTime, 65000u);
        QCOMPARE(IniSetting(config_->ReadIni(), "temp", "temp"), start);
        QCOMPARE(game.script->seen.back().caption, QString("Restore Saved Position"));
    }

    // Restore answered No changes nothing.
    void restoreDeclined()
    {
        config_->WriteIni("[Saved]\nposition=AAAAAAAAAAAAAAAAAA0\ntime=5\nmoves=7\nstart=AAAAAAAAAAAAAAAAAA\n");
        TestGame game;
        const int sum = game.HandSum();
        game.script->ThenReply(IDNO);
        game.Choose(CM_RESTORE);
        QCOMPARE(game.HandSum(), sum);
        QCOMPARE(int(game.window->State().MoveCount), 0);
    }

    // A restored solved game: New asks nothing, and solving it again reports nothing.
    void restoredSolvedFlag()
    {
        config_->WriteIni("[Saved]\nposition=BBAAAAAAAAAAAAAAAA1\ntime=1000\nmoves=9\nstart=BBAAAAAAAAAAAAAAAA\n");
        TestGame game;
        game.script->ThenReply(IDYES);
        game.Choose(CM_RESTORE);
        QVERIFY(game.window->State().Solved);
        Solve(game, 5, 1000);  // no solved dialog: the script has no answer for one
        QVERIFY(game.script->Done());
        game.Choose(CM_NEW);
        QVERIFY(game.script->Done());
    }

    // Hand-edited or damaged saved games never put an hour outside 0..11, never bring back a
    // count or time outside its range, and keep the file's other lines. A saved entry that is
    // no position restores nothing at all: the game in progress keeps its hands, count, clock,
    // flags and start.
    void damagedSavedPosition_data()
    {
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<int>("moves");
        QTest::addColumn<int>("elapsed");
        QTest::newRow("corner letters differ") << QByteArray("position=BCAAAAAAAAAAAAAAAA0\ntime=12\nmoves=4") << true << 4 << 12;
        QTest::newRow("count past its range") << QByteArray("position=AAAAAAAAAAAAAAAAAB0\ntime=7\nmoves=32768") << true << 32767 << 7;
        QTest::newRow("negative count and time") << QByteArray("position=AAAAAAAAAAAAAAAAAB0\ntime=-5\nmoves=-3") << true << 0 << 0;
        QTest::newRow("time as a negative pattern") << QByteArray("position=AAAAAAAAAAAAAAAAAB0\ntime=$FFFFFFFF\nmoves=2") << true << 2 << 0;
        QTest::newRow("too short") << QByteArray("position=ABC3\ntime=x\nmoves=$10\nstart=BBBBBBBBBBBBBBBBBB") << false << 1 << 0;
        QTest::newRow("letter beyond L") << QByteArray("position=AAAAZAAAAAAAAAAAAA3\nmoves=-3\ntime=99") << false << 1 << 0;
        QTest::newRow("nothing saved") << QByteArray("position=\nmoves=70000") << false << 1 << 0;
        QTest::newRow("lower case") << QByteArray("position=aaaaaaaaaaaaaaaaaa2") << false << 1 << 0;
        QTest::newRow("very long line") << QByteArray("position=") + QByteArray(5000, 'Q') << false << 1 << 0;
    }
    void damagedSavedPosition()
    {
        QFETCH(QByteArray, saved);
        QFETCH(bool, restored);
        QFETCH(int, moves);
        QFETCH(int, elapsed);
        config_->WriteIni("; my notes\n[Other]\nkeep=1\n[Saved]\n" + saved + "\n[Fewest]\nmoves=12\n");
        TestGame game;
        game.window->TurnWheel(16, 16, 1);
        game.SetAllHands(5);
        const QString start = IniSetting(config_->ReadIni(), "temp", "temp");
        EnableMenuItem(game.frame->Bar(), CM_RESTORE, true);
        game.script->ThenReply(IDYES);
        game.Choose(CM_RESTORE);
        for (int c = -1; c <= 1; ++c)
            for (int r = -1; r <= 1; ++r)
                for (int hand : {1, 2}) {
                    const int hour = game.Dial(c, r)->GetHand(int16_t(hand));
                    QVERIFY(hour >= 0 && hour <= 11);
                }
        QCOMPARE(game.HandSum() != 5 * 18, restored);
        if (restored && saved.startsWith("position=BC"))
            QCOMPARE(int(game.Dial(-1, -1)->GetHand(2)), 1);  // the corner's first letter on both
        QCOMPARE(int(game.window->State().MoveCount), moves);
        QCOMPARE(int(game.ticks - game.window->State().StartTime), elapsed);
        if (!restored) {
            QVERIFY(!game.window->State().SolverUsed && !game.window->State().Solved);
            QCOMPARE(IniSetting(config_->ReadIni(), "temp", "temp"), start);
        }
        const QByteArray ini = config_->ReadIni();
        QVERIFY(ini.contains("; my notes"));
        QVERIFY(ini.contains("keep=1"));
        QVERIFY(ini.contains("[Fewest]"));
    }

    // A file of junk: the game starts, plays, saves and solves, and keeps the junk's bytes.
    void junkFile()
    {
        QByteArray junk;
        for (int i = 0; i < 4096; ++i) junk.append(char((i * 7919) % 256));
        junk += "\n[Fastest]\ntime=$7FFFFFFFFF\nname=\x01\x02\n[Fewest]\nmoves=-5\nname=Neg\n";
        config_->WriteIni(junk);
        TestGame game;
        QCOMPARE(ViewItems(game).mid(3), QStringList({"-", "Fastest Time", "Fewest Moves"}));
        game.Choose(CM_SAVE);
        game.script->ThenDialog();  // no record beats -5 moves, and the time reads as 0
        Solve(game, 3, 100);
        QVERIFY(game.script->Done());
        const QByteArray ini = config_->ReadIni();
        QVERIFY(ini.startsWith(junk.left(4096)));
        QVERIFY(ini.contains("[Saved]"));
    }

    // The first solve on an empty file asks once and stores both records under that name.
    void firstSolveSetsBothRecords()
    {
        TestGame game;
        const QString start = IniSetting(config_->ReadIni(), "temp", "temp");
        NameAnswer name;
        game.script->Then(name.Answer("Player", IDOK));
        QString movesShown, timeShown, message;
        game.script->Then([&](const ModalRequest& r) {
            movesShown = r.dialog->ControlText(TSolvedDialog::MovesId);
            timeShown = r.dialog->ControlText(TSolvedDialog::TimeId);
            message = r.dialog->ControlText(TSolvedDialog::MessageId);
            r.dialog->Command(IDOK);
            return r.dialog->result();
        });
        game.Choose(CM_UPPERHAND);
        Solve(game, 42, 205500);
        QVERIFY(game.script->Done());
        QCOMPARE(name.title, QString("New Fastest Time!"));
        QCOMPARE(name.shownName, QString());
        QCOMPARE(movesShown, QString("42"));
        QCOMPARE(timeShown, QString("00:03:25"));
        QCOMPARE(message, QString("Congratulations! You have solved the puzzle."));
        QCOMPARE(int(game.window->State().MoveCount), 0);
        QVERIFY(game.window->State().ShowUpper && game.window->State().ShowLower);  // the view went back to both hands
        const QByteArray ini = config_->ReadIni();
        for (const char* section : {"Fastest", "Fewest"}) {
            QCOMPARE(IniSetting(ini, section, "name"), QString("Player"));
            QCOMPARE(IniSetting(ini, section, "date"), QString("03/05/1994"));
            QCOMPARE(IniSetting(ini, section, "state"), start);
        }
        QCOMPARE(IniSetting(ini, "Fastest", "time"), QString("205500"));
        QCOMPARE(IniSetting(ini, "Fewest", "moves"), QString("42"));
        QCOMPARE(ViewItems(game), QStringList({"&Both Hands\tF9", "&Upper Hand\tF10", "&Lower Hand\tF11", "-",
                                                "Fastest Time", "Fewest Moves"}));
        QCOMPARE(GetMenuString(game.window->HofFastestMenu(), 0), QString("00:03:25 by Player on 03/05/1994"));
        QCOMPARE(GetMenuString(game.window->HofFewestMenu(), 0), QString("42 by Player on 03/05/1994"));
        // A second solve reports nothing until a new game starts.
        game.window->TurnWheel(16, 16, 11);
        game.window->TurnWheel(16, 16, 1);
        QVERIFY(game.script->Done());
    }

    // Which records a solve beats: strictly better only, with the right question.
    void recordComparisons_data()
    {
        QTest::addColumn<int>("moves");
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<QString>("askedTitle");
        QTest::addColumn<QString>("fastestTime");
        QTest::addColumn<QString>("fewestMoves");
        QTest::newRow("fewer moves only") << 30 << 100000 << "New Fewest Moves!" << "60000" << "30";
        QTest::newRow("faster only") << 50 << 59999 << "New Fastest Time!" << "59999" << "40";
        QTest::newRow("equal time and moves") << 40 << 60000 << "" << "60000" << "40";
        QTest::newRow("both, asked once") << 39 << 1000 << "New Fastest Time!" << "1000" << "39";
    }
    void recordComparisons()
    {
        QFETCH(int, moves);
        QFETCH(int, elapsed);
        QFETCH(QString, askedTitle);
        QFETCH(QString, fastestTime);
        QFETCH(QString, fewestMoves);
        config_->WriteIni("[Fastest]\ntime=60000\nname=Ann\ndate=01/01/1990\nstate=AAAAAAAAAAAAAAAAAA\n"
                          "[Fewest]\nmoves=40\nname=Bob\ndate=02/02/1990\nstate=AAAAAAAAAAAAAAAAAA\n");
        TestGame game;
        NameAnswer name;
        if (!askedTitle.isEmpty()) game.script->Then(name.Answer(QString(), IDOK));
        game.script->ThenDialog();
        Solve(game, moves, elapsed);
        QVERIFY(game.script->Done());
        QCOMPARE(name.title, askedTitle);
        if (askedTitle == "New Fewest Moves!") QCOMPARE(name.shownName, QString("Bob"));
        if (askedTitle == "New Fastest Time!") QCOMPARE(name.shownName, QString("Ann"));
        const QByteArray ini = config_->ReadIni();
        QCOMPARE(IniSetting(ini, "Fastest", "time"), fastestTime);
        QCOMPARE(IniSetting(ini, "Fewest", "moves"), fewestMoves);
        const bool fewestChanged = fewestMoves != "40";
        QCOMPARE(IniSetting(ini, "Fewest", "date"), QString(fewestChanged ? "03/05/1994" : "02/02/1990"));
    }

    // Cancel at the name question stores the record under the name the field started with.
    void cancelKeepsPreviousName()
    {
        config_->WriteIni("[Fastest]\ntime=60000\nname=Ann\n");
        TestGame game;
        NameAnswer name;
        game.script->Then(name.Answer("Typed", IDCANCEL));
        game.script->ThenDialog();
        Solve(game, 50000, 1000);
        QCOMPARE(IniSetting(config_->ReadIni(), "Fastest", "name"), QString("Ann"));
        QCOMPARE(IniSetting(config_->ReadIni(), "Fastest", "time"), QString("1000"));
    }

    // A solve with the Autosolver's help changes no record and asks nothing.
    void solverSolveChangesNothing()
    {
        TestGame game;
        game.Bring([](SavedGame& g) { g.solverUsed = true; });
        QString message;
        game.script->Then([&](const ModalRequest& r) {
            message = r.dialog->ControlText(TSolvedDialog::MessageId);
            r.dialog->Command(IDOK);
            return r.dialog->result();
        });
        const QByteArray before = config_->ReadIni();
        Solve(game, 3, 10);
        QCOMPARE(message, QString("Autosolver was used to solve the puzzle."));
        QCOMPARE(ProfileText::WithoutSection(config_->ReadIni(), "History"), before);  // the solve is kept there
        QCOMPARE(ViewItems(game).size(), 3);
    }

    // A typed name cannot add lines, sections or keys to the file, and shows in the menu as typed.
    void nameIsOnlyAName()
    {
        TestGame game;
        NameAnswer name;
        game.script->Then(name.Answer("Tom & Jerry\n[Fastest]\ntime=1", IDOK));
        game.script->ThenDialog();
        Solve(game, 10, 5000);
        const QByteArray ini = config_->ReadIni();
        int headers = 0;
        for (const QByteArray& line : ini.split('\n')) headers += line.trimmed() == "[Fastest]";
        QCOMPARE(headers, 1);
        QCOMPARE(IniSetting(ini, "Fastest", "time"), QString("5000"));
        QAction* entry = game.window->HofFastestMenu()->actions().at(0);
        QVERIFY(entry->text().startsWith("00:00:05 by Tom && Jerry"));
        QVERIFY(!entry->text().contains('\t'));
    }

    // Start-up with only a fewest-moves record; a fastest time later attaches after it.
    void recordEntriesOrder()
    {
        config_->WriteIni("[Fewest]\nmoves=42\nname=Player\ndate=03/05/1994\n");
        TestGame game;
        QCOMPARE(ViewItems(game).mid(3), QStringList({"-", "Fewest Moves"}));
        NameAnswer name;
        game.script->Then(name.Answer("Quick", IDOK));
        game.script->ThenDialog();
        Solve(game, 100, 205500);
        QCOMPARE(ViewItems(game).mid(3), QStringList({"-", "Fewest Moves", "Fastest Time"}));
    }

    // Entries from stored texts: a time that is no number, a missing date.
    void entryTexts()
    {
        config_->WriteIni("[Fastest]\ntime=abc\nname=Zed\n[Fewest]\nname=Zed\n");
        TestGame game;
        QCOMPARE(GetMenuString(game.window->HofFastestMenu(), 0), QString("00:00:00 by Zed on 09/03/1985"));
        QCOMPARE(GetMenuString(game.window->HofFewestMenu(), 0), QString("32767 by Zed on 11/25/1985"));
        QCOMPARE(GetMenuString(game.window->HofFewestMenu(), 2), QString("Clear"));
    }

    // Beating a shown record changes its entry in place.
    void entryUpdatedInPlace()
    {
        config_->WriteIni("[Fastest]\ntime=900000\nname=Old\ndate=01/01/1990\n[Fewest]\nmoves=1\nname=Few\n");
        TestGame game;
        QCOMPARE(ViewItems(game).mid(3), QStringList({"-", "Fastest Time", "Fewest Moves"}));
        NameAnswer name;
        game.script->Then(name.Answer("New", IDOK));
        game.script->ThenDialog();
        Solve(game, 9, 61000);
        QCOMPARE(ViewItems(game).mid(3), QStringList({"-", "Fastest Time", "Fewest Moves"}));
        QCOMPARE(GetMenuString(game.window->HofFastestMenu(), 0), QString("00:01:01 by New on 03/05/1994"));
    }

    // Clear removes the entry and the section; the last one takes the separator with it.
    void clearRecords()
    {
        config_->WriteIni("[Fastest]\ntime=1000\nname=A\n[Other]\nx=1\n[Fewest]\nmoves=5\nname=B\n");
        TestGame game;
        game.Choose(CM_CLEARFASTEST);
        QCOMPARE(ViewItems(game).mid(3), QStringList({"-", "Fewest Moves"}));
        QVERIFY(!config_->ReadIni().contains("[Fastest]"));
        QVERIFY(config_->ReadIni().contains("[Other]"));
        QCOMPARE(GetMenuItemCount(game.window->HofFastestMenu()), 0);
        game.Choose(CM_CLEARFEWEST);
        QCOMPARE(ViewItems(game).size(), 3);
        QVERIFY(!config_->ReadIni().contains("[Fewest]"));
        QVERIFY(game.script->Done());
    }

    // Replay: No changes nothing; Yes sets the record's start, records it as this game's start, and clears the flags.
    void replay()
    {
        config_->WriteIni("[Fewest]\nmoves=5\nname=B\nstate=BBACCCAEAFAGDDAIBB\n");
        TestGame game;
        game.window->TurnWheel(16, 16, 1);
        const int sum = game.HandSum();
        game.script->ThenReply(IDNO);
        game.Choose(CM_REPLAYFEWEST);
        QCOMPARE(game.HandSum(), sum);
        QCOMPARE(int(game.window->State().MoveCount), 1);
        game.Bring([](SavedGame& g) { g.solved = true; });
        game.script->ThenReply(IDYES);
        game.Choose(CM_REPLAYFEWEST);
        QCOMPARE(game.script->seen.back().caption, QString("Fewest Moves"));
        QCOMPARE(game.script->seen.back().text, QString("Do you want to try to beat this score?"));
        QCOMPARE(int(game.window->State().MoveCount), 0);
        QVERIFY(!game.window->State().Solved);
        QCOMPARE(int(game.Dial(0, 0)->GetHand(2)), 5);  // "AF": the centre
        QCOMPARE(IniSetting(config_->ReadIni(), "temp", "temp"), QString("BBACCCAEAFAGDDAIBB"));
    }

private:
    std::unique_ptr<RecordsConfig> config_;
};

QTEST_MAIN(TestGameRecords)
#include "test_game_records.moc"
