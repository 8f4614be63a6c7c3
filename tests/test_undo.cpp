// Undo, Redo and Restart as the player uses them: real key presses on the game started from a
// known position, read back from the dials, the Puzzle menu's greyed items, the saved game and
// [History].
#include "test_support.h"

#include "dialogs/solver_dialog.h"
#include "settings/profile_text.h"
#include "puzzle/position.h"

using zentu::ParsePosition;
using zentu::PinStates;
using zentu::PositionHands;
using zentu::PositionString;
using zentu::TopRightPinId;

namespace {

// One move from solved with the pins up: Ctrl+keypad 7 solves it.
const char* OneMove = "LLLALLLALALALLLALL";

// Records no solve here can beat, so that no name is asked.
const QByteArray Records = "[Fastest]\r\ntime=0\r\nname=Ann\r\n[Fewest]\r\nmoves=0\r\nname=Ann\r\n";

PositionHands Parsed(const char* text)
{
    PositionHands hands{};
    ParsePosition(text, hands);
    return hands;
}

std::unique_ptr<TPuzzleApp> StartingAt(const char* position) { return std::make_unique<TPuzzleApp>(Parsed(position)); }

// Ctrl+keypad digit: the wheel at that corner one hour clockwise; the digit alone flips its pin.
void Turn(TestGame& game, int digit) { QTest::keyClick(game.frame, Qt::Key(Qt::Key_0 + digit), Qt::ControlModifier | Qt::KeypadModifier); }
void Flip(TestGame& game, int digit) { QTest::keyClick(game.frame, Qt::Key(Qt::Key_0 + digit), Qt::KeypadModifier); }
void Undo(TestGame& game) { QTest::keyClick(game.frame, Qt::Key_Z, Qt::ControlModifier); }
void RedoByY(TestGame& game) { QTest::keyClick(game.frame, Qt::Key_Y, Qt::ControlModifier); }
void RedoByShiftZ(TestGame& game) { QTest::keyClick(game.frame, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

bool Greyed(TestGame& game, int command) { return GetMenuState(game.frame->Bar(), command) & MF_GRAYED; }

QString Setting(const QByteArray& ini, const char* section, const QString& key)
{
    return ProfileText::Value(ini, section, key).value_or(QString());
}
}  // namespace

class TestUndo : public QObject {
    Q_OBJECT
private slots:
    void init() { config_ = std::make_unique<FreshConfig>(); }
    void cleanup() { config_.reset(); }

    // Guards Undo and Redo by their keys: back to the hands and pins before each move, forward
    // to those after, one move counted for each, the items greyed when they have nothing to do,
    // and the saved game holding the position and count reached.
    void undoAndRedoByKeys()
    {
        TestGame game(StartingAt("EEGEIIDEKDICAACKJJ"));
        const PositionHands p0 = game.Model().Position();
        QVERIFY(Greyed(game, CM_UNDO) && Greyed(game, CM_REDO));
        Turn(game, 7);
        Flip(game, 9);
        const PositionHands p1 = game.Model().Position();
        Turn(game, 3);
        const PositionHands p2 = game.Model().Position();
        QVERIFY(p1 != p0 && p2 != p1);
        QVERIFY(!Greyed(game, CM_UNDO) && Greyed(game, CM_REDO));

        Undo(game);
        QVERIFY(game.Model().Position() == p1);
        QCOMPARE(game.Model().Pins(), (PinStates{true, false, true, true}));
        Undo(game);
        QVERIFY(game.Model().Position() == p0);
        QVERIFY(game.window->Pin(TopRightPinId)->IsUp());
        QVERIFY(Greyed(game, CM_UNDO) && !Greyed(game, CM_REDO));
        Undo(game);  // greyed: nothing happens
        QCOMPARE(int(game.window->State().MoveCount), 4);
        RedoByY(game);
        QVERIFY(game.Model().Position() == p1);
        RedoByShiftZ(game);
        QVERIFY(game.Model().Position() == p2);
        QVERIFY(!Greyed(game, CM_UNDO) && Greyed(game, CM_REDO));
        QCOMPARE(int(game.window->State().MoveCount), 6);

        game.Choose(CM_SAVE);
        const QByteArray ini = config_->ReadIni();
        QCOMPARE(Setting(ini, "Saved", "position"), QString::fromStdString(PositionString(p2)) + "0");
        QCOMPARE(Setting(ini, "Saved", "moves"), QString("6"));
        QVERIFY(game.script->Done());
    }

    // Guards a game solved after an Undo: the undo is one of its moves, and it is the player's.
    void solveAfterUndoCountsIt()
    {
        config_->WriteIni(Records);
        TestGame game(StartingAt(OneMove));
        Flip(game, 9);
        Turn(game, 9);  // with the top-right pin down: no solve
        Undo(game);     // the hands back; the pin stays down, as it was before the turn
        QVERIFY(!game.window->Pin(TopRightPinId)->IsUp());
        Flip(game, 9);
        game.script->ThenDialog();  // the solved dialog
        Turn(game, 7);
        QVERIFY2(game.script->Done(), qPrintable(game.script->unexpected.join("; ")));
        const QString entry = Setting(config_->ReadIni(), "History", "1");
        QVERIFY2(entry.endsWith(",3,1,player"), qPrintable(entry));
        QVERIFY(Greyed(game, CM_UNDO) && Greyed(game, CM_REDO));  // nothing to take back after a solve
    }

    // Guards the list starting anew: after New, Restore, Restart and a solver's step nothing
    // can be taken back or played again.
    void undoStartsAnewWithEveryGame_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("New") << int(CM_NEW);
        QTest::newRow("Restore") << int(CM_RESTORE);
        QTest::newRow("Restart") << int(CM_RESTART);
        QTest::newRow("Autosolver step") << int(CM_AUTOSOLVE);
    }
    void undoStartsAnewWithEveryGame()
    {
        QFETCH(int, command);
        TestGame game(StartingAt("EEGEIIDEKDICAACKJJ"));
        game.Choose(CM_SAVE);
        Turn(game, 7);
        Turn(game, 1);
        Undo(game);
        QVERIFY(!Greyed(game, CM_UNDO) && !Greyed(game, CM_REDO));
        if (command == CM_AUTOSOLVE) {
            game.Choose(CM_AUTOSOLVE);
            game.window->SolverDialog()->Command(TSolverDialog::GoId);
            game.window->SendTimerMessage(1);
            game.window->SolverDialog()->Command(TSolverDialog::StopId);
        } else {
            game.script->ThenReply(IDYES);
            game.Choose(command);
        }
        QVERIFY(game.script->Done());
        QVERIFY(Greyed(game, CM_UNDO) && Greyed(game, CM_REDO));
        const PositionHands before = game.Model().Position();
        const int16_t moves = game.window->State().MoveCount;
        Undo(game);
        QVERIFY(game.Model().Position() == before);
        QCOMPARE(game.window->State().MoveCount, moves);
    }

    // Guards Restart: with moves made it asks, and Yes brings back the start with no moves and
    // the clock at 0; No changes nothing; with no moves it asks nothing.
    void restart()
    {
        TestGame game(StartingAt("EEGEIIDEKDICAACKJJ"));
        const PositionHands start = game.Model().Position();
        game.ticks += 5000;
        Turn(game, 7);
        Flip(game, 1);
        Turn(game, 3);
        const PositionHands played = game.Model().Position();
        game.script->ThenReply(IDNO);
        game.Choose(CM_RESTART);
        QVERIFY(game.Model().Position() == played);
        QCOMPARE(int(game.window->State().MoveCount), 2);
        game.script->ThenReply(IDYES);
        QTest::keyClick(game.frame, Qt::Key_T, Qt::ControlModifier);  // its key, as the menu shows it
        QVERIFY(game.script->Done());
        QCOMPARE(game.script->seen.back().caption, QString("Restart"));
        QVERIFY(game.Model().Position() == start);
        QCOMPARE(int(game.window->State().MoveCount), 0);
        QCOMPARE(game.window->State().StartTime, game.ticks);
        QVERIFY(game.Model().StartPosition() == start);
        QCOMPARE(Setting(config_->ReadIni(), "temp", "temp"), QString("EEGEIIDEKDICAACKJJ"));
        const size_t asked = game.script->seen.size();
        game.Choose(CM_RESTART);
        QCOMPARE(game.script->seen.size(), asked);
    }

private:
    std::unique_ptr<FreshConfig> config_;
};

QTEST_MAIN(TestUndo)
#include "test_undo.moc"
