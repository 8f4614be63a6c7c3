// Where the two solver windows meet the game: the optimal solve's bar (its red fill, its text
// and its value for readers) after a stop, a move of the player's and a new game; the key the
// windows open on after each way a run ends; a solved position; the solved dialog's words.
#include "test_support.h"

#include "dialogs/solver_dialog.h"

#include <QAccessible>
#include <QAccessibleValueInterface>

using zentu::SavedGame;

namespace {

// The bar as the player sees it: the width of its red fill and of its inside, in device pixels.
struct BarLook {
    int red = 0, inside = 0;
};

BarLook LookAt(QWidget* bar)
{
    const QImage image = bar->grab().toImage();
    BarLook look;
    const int y = int(2 * image.devicePixelRatio());  // above the text drawn over the fill
    for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, y) | 0xff000000;
        look.red += pixel == 0xffff0000;
        look.inside += pixel == 0xffff0000 || pixel == 0xffc0c0c0;
    }
    return look;
}

QString ReaderValue(QWidget* bar)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(bar);
    return face ? face->text(QAccessible::Value) : QString();
}

// Runs the open solver to the solve, tick by tick, and answers the solved dialog with OK;
// returns its message. While the dialog is open the game's window is the active one, as on a
// desktop, where the solver window loses the keyboard to the dialog.
QString SolveWithTheRun(TestGame& game)
{
    TSolverDialog* solver = game.window->SolverDialog();
    QString message;
    game.script->Then([&](const ModalRequest& r) {
        game.frame->activateWindow();
        QApplication::setActiveWindow(game.frame);
        if (r.dialog) {
            message = r.dialog->ControlText(541);
            r.dialog->Command(IDOK);
            return r.dialog->result();
        }
        return int(IDOK);
    });
    QTest::mouseClick(solver->Control(TSolverDialog::GoId), Qt::LeftButton);
    for (int ticks = 0; solver->isVisible() && ticks < 300; ++ticks) game.window->SendTimerMessage(1);
    return message;
}

}  // namespace

class TestSolverWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { config_ = std::make_unique<FreshConfig>(); }
    void cleanup() { config_.reset(); }

    // Two steps, Stop, then a move of the player's (the par changes) and a new game, each
    // followed by the idle tick: the red fill, the bar's text and its value for readers always
    // tell the moves played of the par as it stands. Guards against a fill left at the last
    // step's figure while the text moved on.
    void barIsOneFigure()
    {
        TestGame game;
        SeedRandom(7);
        game.script->ThenReply(IDYES);
        game.Bring([](SavedGame& g) { g.solved = false; });
        game.Choose(CM_NEW);
        game.Choose(CM_OPTIMALSOLVE);
        TSolverDialog* solver = game.window->SolverDialog();
        solver->show();
        QWidget* bar = solver->Control(TSolverDialog::ProgressId);
        QTest::mouseClick(solver->Control(TSolverDialog::GoId), Qt::LeftButton);
        game.window->SendTimerMessage(1);
        game.window->SendTimerMessage(1);
        QTest::mouseClick(solver->Control(TSolverDialog::StopId), Qt::LeftButton);

        auto check = [&](const char* after, int played) {
            game.window->SendTimerMessage(1);  // the idle tick
            const int par = game.window->Solver().Par();
            QCOMPARE(game.window->Solver().Played(), played);
            const BarLook look = LookAt(bar);
            QVERIFY2(qAbs(look.red - qRound(double(look.inside) * played / par)) <= 1,
                     qPrintable(QString("%1: %2 of %3 red of %4 for %5 of %6").arg(after).arg(look.red).arg(look.inside)
                                    .arg(look.inside).arg(played).arg(par)));
            QCOMPARE(ReaderValue(bar), QString("%1 of %2").arg(played).arg(par));
            QCOMPARE(QAccessible::queryAccessibleInterface(bar)->valueInterface()->currentValue().toInt(),
                     solver->ShownProgress());
        };
        check("the stop", 2);
        const int parBefore = game.window->Solver().Par();
        for (int turns = 0; turns < 12 && game.window->Solver().Par() == parBefore; ++turns) {
            QTest::keyClick(game.Dial(-1, -1), Qt::Key_9, Qt::ControlModifier | Qt::KeypadModifier);
            game.window->SendTimerMessage(1);
        }
        QVERIFY(game.window->Solver().Par() != parBefore);
        check("a move of the player's", 2);
        game.script->ThenReply(IDYES);
        game.Choose(CM_NEW);
        check("a new game", 0);
    }

    // A solved position shows that it is solved, before Go and after it.
    void solvedPosition()
    {
        TestGame game;
        game.SetAllHands(0);
        game.Choose(CM_OPTIMALSOLVE);
        TSolverDialog* solver = game.window->SolverDialog();
        QCOMPARE(solver->ControlText(TSolverDialog::ProgressId), QString("Solved"));
        QTest::mouseClick(solver->Control(TSolverDialog::GoId), Qt::LeftButton);
        game.window->SendTimerMessage(1);
        QCOMPARE(ReaderValue(solver->Control(TSolverDialog::ProgressId)), QString("Solved"));
        QCOMPARE(solver->ShownProgress(), 100);
    }

    // Each solver window, opened again after each way a run ends (a solve, Escape, Stop and
    // Cancel), has the keyboard on Go, so that Space starts the run rather than closing it.
    void opensOnGo_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("end");
        for (int command : {int(CM_AUTOSOLVE), int(CM_OPTIMALSOLVE)})
            for (const char* end : {"solve", "escape", "stop"})
                QTest::addRow("%s after %s", command == CM_AUTOSOLVE ? "Autosolver" : "Optimal Solve", end)
                    << command << QString(end);
    }
    void opensOnGo()
    {
        QFETCH(int, command);
        QFETCH(QString, end);
        TestGame game;
        SeedRandom(3);
        game.script->ThenReply(IDYES);
        game.Bring([](SavedGame& g) { g.solved = false; });
        game.Choose(CM_NEW);
        game.Choose(command);
        TSolverDialog* solver = game.window->SolverDialog();
        QWidget* go = solver->Control(TSolverDialog::GoId);
        solver->activateWindow();
        QTRY_VERIFY(solver->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), go);
        if (end == "solve") {
            SolveWithTheRun(game);
            QCOMPARE(game.HandSum(), 0);
            game.script->ThenReply(IDYES);
            game.Choose(CM_NEW);
        } else {
            QTest::mouseClick(go, Qt::LeftButton);
            game.window->SendTimerMessage(1);
            if (end == "escape")
                QTest::keyClick(solver->focusWidget(), Qt::Key_Escape);
            else
                QTest::keyClick(solver->focusWidget(), Qt::Key_Space);  // on Stop
            game.window->SendTimerMessage(1);
        }
        game.Choose(command);
        QVERIFY(solver->isVisible());
        solver->activateWindow();
        QTRY_VERIFY(solver->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), go);
    }

    // The solved dialog after a run tells which solver solved it: Optimal Solve in its own words,
    // the Autosolver as it always has.
    void solvedDialogNamesTheSolver_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("Optimal Solve") << int(CM_OPTIMALSOLVE) << "Optimal Solve played the fewest moves to solve the puzzle.";
        QTest::newRow("Autosolver") << int(CM_AUTOSOLVE) << "Autosolver was used to solve the puzzle.";
    }
    void solvedDialogNamesTheSolver()
    {
        QFETCH(int, command);
        QFETCH(QString, message);
        TestGame game;
        SeedRandom(5);
        game.script->ThenReply(IDYES);
        game.Bring([](SavedGame& g) { g.solved = false; });
        game.Choose(CM_NEW);
        game.Choose(command);
        QCOMPARE(SolveWithTheRun(game), message);
    }

private:
    std::unique_ptr<FreshConfig> config_;
};

QTEST_MAIN(TestSolverWindow)
#include "test_solver_window.moc"
