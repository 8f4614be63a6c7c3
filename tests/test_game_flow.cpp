// How the game's commands meet: the Autosolver after the move that solves the puzzle, the focus
// during its run, preset mode against the commands that start or restore a game, playing times
// past their range, and the scramble of a new game.

#include "test_support.h"

#include "dialogs/preset_dialog.h"
#include "dialogs/solved_dialog.h"
#include "dialogs/solver_dialog.h"
#include "settings/profile_text.h"
#include "puzzle/board.h"
#include "puzzle/move.h"
#include "solver/fewest_moves.h"

#include <map>

using zentu::GameState;
using zentu::PositionString;
using zentu::PuzzleBoard;
using zentu::SavedGame;
using zentu::SolveFewestMoves;
using zentu::TurnWheel;

namespace {

QString Setting(const FreshConfig& config, const char* section, const char* key)
{
    return ProfileText::Value(config.ReadIni(), section, key).value_or(QString());
}

QString ShownPosition(const TestGame& game)
{
    QString text;
    for (int col = -1; col <= 1; ++col)
        for (int row = -1; row <= 1; ++row)
            for (int hand : {1, 2}) text += QChar('A' + game.Dial(col, row)->GetHand(int16_t(hand)));
    return text;
}

// A position one Autosolver move from solved: every upper hand and both hands of the corners
// at one o'clock, the other lower hands at twelve.
void OneMoveFromSolved(TestGame& game)
{
    game.SetAllHands(0);
    game.Model().SetPins({true, true, true, true});
    game.window->TurnWheel(16, 16, 1);
    game.Bring([](SavedGame& g) { g.moves = 0; });
}

TSolverDialog* OpenAutosolver(TestGame& game)
{
    QTest::keyClick(game.frame, Qt::Key_A, Qt::ControlModifier);
    TSolverDialog* solver = game.window->SolverDialog();
    // A window manager activates a window it shows.
    QTest::qVerify(MakeActive(solver), "MakeActive(solver)", "", __FILE__, __LINE__);
    return solver;
}

}  // namespace

class TestGameFlow : public QObject {
    Q_OBJECT
private slots:
    void init() { config_ = std::make_unique<FreshConfig>(); }
    void cleanup() { config_.reset(); }

    // Guards the next game against the Autosolver: once its move solves the puzzle the run is
    // over, so a New within the next tick is the player's, not played on by a hidden Autosolver.
    void solvingMoveEndsTheRun()
    {
        TestGame game;
        OneMoveFromSolved(game);
        TSolverDialog* solver = OpenAutosolver(game);
        game.script->ThenDialog();  // the solved dialog
        QTest::mouseClick(solver->Control(TSolverDialog::GoId), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(game.window->State().Solved, 3000);
        QVERIFY(!solver->isVisible());

        game.Choose(CM_NEW);  // no question: the game is solved
        QTest::qWait(700);    // three ticks, if any ran
        QCOMPARE(game.window->State().MoveCount, int16_t(0));
        QVERIFY(!game.window->State().SolverUsed);
        QVERIFY(!game.window->State().Solved);
        QVERIFY(!game.window->HasTimer(1));
        QVERIFY(game.script->Done());
    }

    // Guards the focus during a run: the dial the Autosolver works on is the main window's
    // focus and shows its focused face, while the Autosolver's window stays the active one, so
    // that the player's presses and keys there are not taken away at every tick.
    void autosolverFocusIsShown()
    {
        TestGame game;
        TSolverDialog* solver = OpenAutosolver(game);
        solver->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), solver);
        QTest::mouseClick(solver->Control(TSolverDialog::GoId), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(game.window->State().MoveCount > 1, 3000);
        QCOMPARE(QApplication::activeWindow(), solver);
        TClock* dial = qobject_cast<TClock*>(game.frame->focusWidget());
        QVERIFY(dial && dial->IsCorner());
        // Only the working dial shows the focused face: its three o'clock mark is coloured, not
        // grey (no hand or shadow reaches that far out).
        const QRect mark(92, 47, 5, 5);
        const QImage focusedMark = game.window->SharedBitmap(1010).convertToFormat(QImage::Format_RGB32).copy(mark);
        QTest::qWait(50);  // the next frame
        for (int col : {-1, 1})
            for (int row : {-1, 1}) {
                TClock* corner = game.Dial(col, row);
                QCOMPARE(corner->Image().convertToFormat(QImage::Format_RGB32).copy(mark) == focusedMark, corner == dial);
            }
        solver->Command(IDCANCEL);
    }

    // Guards preset mode against the commands that start or restore a game: each leaves preset
    // mode as Abort does before it acts, so a later Abort cannot put back the old hands under the
    // new game's count, clock and stored start.
    void gameCommandsLeavePresetMode_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("New") << int(CM_NEW);
        QTest::newRow("Restore") << int(CM_RESTORE);
        QTest::newRow("replay of the fewest moves") << int(CM_REPLAYFEWEST);
        QTest::newRow("AutoSolve") << int(CM_AUTOSOLVE);
    }
    void gameCommandsLeavePresetMode()
    {
        QFETCH(int, command);
        config_->WriteIni("[Saved]\nposition=BBCCDDEEBBFFGGHHEE0\ntime=5000\nmoves=7\nstart=BBCCDDEEBBFFGGHHEE\n"
                          "[Fewest]\nmoves=9\nname=Ann\ndate=01/02/1994\nstate=CCAAAAAAAAAAAAAAAA\n");
        TestGame game;
        game.window->UpdateRecordMenus();
        QTest::keyClick(game.frame, Qt::Key_P, Qt::ControlModifier);
        TPresetDialog* preset = game.window->PresetDialog();
        QVERIFY(preset->isVisible() && game.window->State().PresetMode);
        const QString before = ShownPosition(game);
        game.Dial(0, 0)->SetHands(int16_t((game.Dial(0, 0)->GetHand(1) + 1) % 12), game.Dial(0, 0)->GetHand(2));

        if (command != CM_AUTOSOLVE) game.script->ThenReply(IDYES);
        game.Choose(command);
        QVERIFY(!game.window->State().PresetMode);
        QVERIFY(!preset->isVisible());
        if (command == CM_AUTOSOLVE) {
            QCOMPARE(ShownPosition(game), before);  // the preset hands were put back
            game.window->SolverDialog()->Command(IDCANCEL);
        } else {
            // The new game's position, stored as its start, and nothing of the preset left.
            if (command == CM_RESTORE) QCOMPARE(ShownPosition(game), QString("BBCCDDEEBBFFGGHHEE"));
            if (command == CM_REPLAYFEWEST) QCOMPARE(ShownPosition(game), QString("CCAAAAAAAAAAAAAAAA"));
            QCOMPARE(Setting(*config_, "temp", "temp"), ShownPosition(game));
        }
        QVERIFY(game.script->Done());
    }

    // Guards the range of a playing time: a game longer than 2^31 ms is saved and reported as
    // the longest time, never a negative one, and sets no record.
    void longGameStaysInRange()
    {
        TestGame game;
        game.Bring([](SavedGame& g) { g.elapsed = 0; });
        game.ticks += 0x80000000u + 5000;
        game.Choose(CM_SAVE);
        QCOMPARE(Setting(*config_, "Saved", "time"), QString("2147483647"));

        OneMoveFromSolved(game);
        QString shownTime;
        game.script->ThenDialog();  // the name for the fewest moves: one move is a record
        game.script->Then([&](const ModalRequest& r) {
            shownTime = r.dialog->Control(TSolvedDialog::TimeId)->property("text").toString();
            r.dialog->Command(IDOK);
            return r.dialog->result();
        });
        game.window->TurnWheel(16, 16, 11);
        QVERIFY(game.window->State().Solved);
        QCOMPARE(shownTime, QString("596:31:23"));
        QVERIFY(!config_->ReadIni().contains("[Fastest]"));
        QCOMPARE(Setting(*config_, "Fewest", "moves"), QString("1"));
        QVERIFY(game.script->Done());
    }

    // Guards the scramble: a seeded New deals every hour but eleven o'clock evenly over the
    // eighteen hands, and the same seed deals the same position again.
    void scrambleIsEven()
    {
        TestGame game;
        std::map<QChar, int> counts;
        const int games = 400;
        SeedRandom(20261220);
        QString first;
        for (int n = 0; n < games; ++n) {
            game.Bring([](SavedGame& g) { g.solved = true; });  // New asks nothing
            game.Choose(CM_NEW);
            const QString shown = Setting(*config_, "temp", "temp");
            QCOMPARE(shown, ShownPosition(game));
            if (n == 0) first = shown;
            for (int k = 0; k < 18; ++k) {
                const bool corner = k / 2 % 3 != 1 && k / 6 != 1;
                if (!corner || k % 2 == 0) ++counts[shown[k]];  // a corner's lower hand copies its upper
            }
        }
        QCOMPARE(int(counts.size()), 11);
        QVERIFY(!counts.count('L'));
        const double samples = games * 14.0, expected = samples / 11;
        double chiSquare = 0;
        for (const auto& [letter, count] : counts) chiSquare += (count - expected) * (count - expected) / expected;
        QVERIFY2(chiSquare < 29.6, qPrintable(QString("chi-square %1 over 10 degrees of freedom").arg(chiSquare)));

        SeedRandom(20261220);
        game.Bring([](SavedGame& g) { g.solved = true; });
        game.Choose(CM_NEW);
        QCOMPARE(Setting(*config_, "temp", "temp"), first);
    }

    // Guards the optimal solve: from a restored position it plays an optimal solution, one move
    // a tick, the progress bar counting the moves out of the par (100 % with the solving move,
    // before the solved dialog opens, and never while moves still follow), and the solved
    // dialog reports the par as the move count, played by a solver (no record).
    void optimalSolveSolvesInPar()
    {
        // A position six random moves from solved, saved as a player would have saved it.
        std::mt19937 random(4711);
        PuzzleBoard board;
        GameState scratch;
        for (int n = 0; n < 6; ++n) {
            board.SetPins({bool(random() & 1), bool(random() & 1), bool(random() & 1), bool(random() & 1)});
            TurnWheel(board, scratch, random() & 1 ? 1 : -1, random() & 1 ? 1 : -1, int(1 + random() % 11));
        }
        const std::string position = PositionString(board.Position());
        const int par = int(SolveFewestMoves(board.Position()).size());
        QVERIFY(par >= 1 && par <= 6);
        config_->WriteIni(QByteArray("[Saved]\nposition=") + position.c_str() + "0\ntime=0\nmoves=0\nstart=" + position.c_str() + "\n");

        TestGame game;
        EnableMenuItem(game.frame->Bar(), CM_RESTORE, true);
        game.script->ThenReply(IDYES);
        game.Choose(CM_RESTORE);
        QTest::keyClick(game.frame, Qt::Key_O, Qt::ControlModifier);
        TSolverDialog* solver = game.window->SolverDialog();
        QVERIFY(solver && solver->isVisible());
        QVERIFY(MakeActive(solver));
        QString shownMoves, message;
        int barAtSolve = -1;
        game.script->Then([&](const ModalRequest& r) {
            shownMoves = r.dialog->Control(TSolvedDialog::MovesId)->property("text").toString();
            message = r.dialog->Control(TSolvedDialog::MessageId)->property("text").toString();
            barAtSolve = solver->ShownProgress();
            r.dialog->Command(IDOK);
            return r.dialog->result();
        });
        QTest::mouseClick(solver->Control(TSolverDialog::GoId), Qt::LeftButton);
        QElapsedTimer waited;
        waited.start();
        while (!game.window->State().Solved && waited.elapsed() < 3000 + 400 * par) {
            QVERIFY2(solver->ShownProgress() < 100, "the bar showed 100 % with moves still to follow");
            QTest::qWait(20);
        }
        QVERIFY(game.window->State().Solved);
        QCOMPARE(barAtSolve, 100);
        QCOMPARE(shownMoves, QString::number(par));
        QVERIFY(message.startsWith("Optimal Solve"));  // the solved dialog names the solver that solved it
        QVERIFY(!solver->isVisible());
        QVERIFY(!config_->ReadIni().contains("[Fewest]"));
        QVERIFY(game.script->Done());
    }

private:
    std::unique_ptr<FreshConfig> config_;
};

QTEST_MAIN(TestGameFlow)
#include "test_game_flow.moc"
