// The Autosolver and preset tool windows: their ticks, buttons, placement and help.
#include "test_support.h"

#include "dialogs/preset_dialog.h"
#include "platform/custom_controls.h"
#include "platform/help_engine.h"
#include "platform/placement.h"
#include "dialogs/solver_dialog.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using zentu::SavedGame;

namespace {
QWidget* Button(TDialog* dialog, int id) { return dialog->Control(id); }
void Click(TDialog* dialog, int id, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::mouseClick(Button(dialog, id), Qt::LeftButton, modifiers);
}
const Qt::KeyboardModifiers CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
// Where a key typed into a tool window goes: its focused control, or the window itself.
QWidget* FocusIn(QWidget* window)
{
    QWidget* focused = QApplication::focusWidget();
    return focused && focused->window() == window ? focused : window;
}
// Presses a window's face at `local` and drags the pointer through these travels from the
// press, given on the screen (the window moves under the pointer meanwhile), then lets go.
void DragOnScreen(QWidget* widget, QPoint local, const std::vector<QPoint>& travels)
{
    const QPoint press = widget->mapToGlobal(local);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, local);
    for (const QPoint& travel : travels) QTest::mouseMove(widget, widget->mapFromGlobal(press + travel));
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, widget->mapFromGlobal(press + travels.back()));
}
}  // namespace

class TestTools : public QObject {
    Q_OBJECT
private slots:
    void init() { config_ = std::make_unique<FreshConfig>(); }
    void cleanup()
    {
        THelpEngine::Instance().Quit();
        config_.reset();
    }

    // Opening: beside the main window, Go shown, Stop and Step hidden, idle ticks make no move.
    void opensIdle()
    {
        TestGame game;
        game.Choose(CM_AUTOSOLVE);
        TSolverDialog* solver = game.window->SolverDialog();
        QVERIFY(solver && solver->isVisible());
        QCOMPARE(solver->windowTitle(), QString("AUTOSOLVER"));
        QVERIFY(!Button(solver, TSolverDialog::GoId)->isHidden());
        QVERIFY(Button(solver, TSolverDialog::StopId)->isHidden());
        QVERIFY(Button(solver, TSolverDialog::StepId)->isHidden());
        QVERIFY(!Button(solver, TSolverDialog::BannerId)->isHidden());
        QVERIFY(game.window->HasTimer(1));
        const int sum = game.HandSum();
        game.window->SendTimerMessage(1);
        QCOMPARE(game.HandSum(), sum);
        QVERIFY(game.window->HasTimer(1));
        QVERIFY(!game.window->State().SolverUsed);
    }

    // The real 200 ms timer drives the running solver.
    void realTimerTicks()
    {
        TestGame game;
        game.Choose(CM_AUTOSOLVE);
        Click(game.window->SolverDialog(), TSolverDialog::GoId);
        QTRY_VERIFY_WITH_TIMEOUT(game.window->State().MoveCount >= 2, 5000);
        QVERIFY(game.window->State().SolverUsed);
    }

    // Go and Stop share one place; each running tick makes one move and draws the progress.
    void goStepStop()
    {
        TestGame game;
        game.Choose(CM_AUTOSOLVE);
        TSolverDialog* solver = game.window->SolverDialog();
        Click(solver, TSolverDialog::GoId);
        QVERIFY(solver->IsRunning());
        QVERIFY(Button(solver, TSolverDialog::GoId)->isHidden());
        QVERIFY(!Button(solver, TSolverDialog::StopId)->isHidden());
        game.window->SendTimerMessage(1);
        QCOMPARE(int(game.window->State().MoveCount), 1);
        QVERIFY(solver->ShownProgress() >= 0 && solver->ShownProgress() < 100);
        Click(solver, TSolverDialog::StopId);
        QVERIFY(!solver->IsRunning());
        game.window->SendTimerMessage(1);
        QCOMPARE(int(game.window->State().MoveCount), 1);
    }

    // Ctrl+Shift+Go toggles the Step button in place of the banner and starts nothing; Step twice is one step.
    void hiddenStepButton()
    {
        TestGame game;
        game.Choose(CM_AUTOSOLVE);
        TSolverDialog* solver = game.window->SolverDialog();
        Click(solver, TSolverDialog::GoId, CtrlShift);
        QVERIFY(!Button(solver, TSolverDialog::StepId)->isHidden());
        QVERIFY(Button(solver, TSolverDialog::BannerId)->isHidden());
        QVERIFY(!solver->IsRunning());
        Click(solver, TSolverDialog::StepId);
        Click(solver, TSolverDialog::StepId);
        game.window->SendTimerMessage(1);
        game.window->SendTimerMessage(1);
        QCOMPARE(int(game.window->State().MoveCount), 1);
        Click(solver, TSolverDialog::GoId, CtrlShift);
        QVERIFY(Button(solver, TSolverDialog::StepId)->isHidden());
        QVERIFY(!Button(solver, TSolverDialog::BannerId)->isHidden());
    }

    // Space on Go, then on Stop, then on Go again: the focus follows the button that takes the
    // other's place, so a Space never falls through to the close button.
    void focusFollowsGoAndStop()
    {
        TestGame game;
        game.Choose(CM_AUTOSOLVE);
        TSolverDialog* solver = game.window->SolverDialog();
        solver->activateWindow();
        QTRY_VERIFY(solver->isActiveWindow());
        Button(solver, TSolverDialog::GoId)->setFocus(Qt::TabFocusReason);
        const bool running[] = {true, false, true};
        for (bool expected : running) {
            QTest::keyClick(FocusIn(solver), Qt::Key_Space);
            QCOMPARE(solver->IsRunning(), expected);
            QCOMPARE(QApplication::focusWidget(), Button(solver, expected ? TSolverDialog::StopId : TSolverDialog::GoId));
        }
        QVERIFY(!solver->IsCloseRequested());
    }

    // Close (and Esc) stop at once but hide only at the next tick, which stops the timer.
    void closeWhileRunning()
    {
        TestGame game;
        game.Choose(CM_AUTOSOLVE);
        TSolverDialog* solver = game.window->SolverDialog();
        Click(solver, TSolverDialog::GoId);
        QTest::keyClick(solver, Qt::Key_Escape);
        QVERIFY(!solver->IsRunning());
        QVERIFY(solver->IsCloseRequested());
        QVERIFY(solver->isVisible());
        game.window->SendTimerMessage(1);
        QVERIFY(!solver->isVisible());
        QVERIFY(!game.window->HasTimer(1));
        QCOMPARE(int(game.window->State().MoveCount), 0);
        // Opened again: the same window, idle, with Go shown.
        game.Choose(CM_AUTOSOLVE);
        QCOMPARE(game.window->SolverDialog(), solver);
        QVERIFY(solver->isVisible() && !solver->IsCloseRequested());
        QVERIFY(!Button(solver, TSolverDialog::GoId)->isHidden());
    }

    // AutoSolve while running restarts the plan from nothing and stops; the buttons keep their looks.
    void autoSolveAgainWhileRunning()
    {
        TestGame game;
        game.Choose(CM_AUTOSOLVE);
        TSolverDialog* solver = game.window->SolverDialog();
        Click(solver, TSolverDialog::GoId);
        game.window->SendTimerMessage(1);
        game.window->SendTimerMessage(1);
        QVERIFY(game.window->Solver().Progress() > 0);
        game.Choose(CM_AUTOSOLVE);
        QCOMPARE(game.window->Solver().Progress(), 0.0);
        QVERIFY(!game.window->Solver().LowerPhase());
        QVERIFY(!solver->IsRunning());
        QVERIFY(!Button(solver, TSolverDialog::StopId)->isHidden());
    }

    // Guards the two looks of the one tool window: the optimal solve says so in its title,
    // banner and help, and shows the par of the position before Go, updated after a move of
    // the player's own; the Autosolver keeps its own look afterwards.
    void optimalSolveShowsItsPar()
    {
        TestGame game;
        game.SetAllHands(0);
        game.window->TurnWheel(16, 16, 3);  // all pins up: par 1
        game.Choose(CM_OPTIMALSOLVE);
        TSolverDialog* solver = game.window->SolverDialog();
        QCOMPARE(solver->windowTitle(), QString("Optimal Solve"));
        QCOMPARE(solver->ControlText(TSolverDialog::ProgressId), QString("Par 1"));
        game.Model().SetPins({false, true, true, true});
        game.window->TurnWheel(280, 280, 5);  // another effect: par 2
        game.window->SendTimerMessage(1);      // an idle tick
        QCOMPARE(solver->ControlText(TSolverDialog::ProgressId), QString("Par 2"));
        QVERIFY(!game.window->State().SolverUsed);  // looking is no solving
        game.Choose(CM_AUTOSOLVE);
        QCOMPARE(solver->windowTitle(), QString("AUTOSOLVER"));
        QCOMPARE(solver->ControlText(TSolverDialog::ProgressId), QString("Autosolver"));
    }

    // Go on a solved puzzle: no move, the bar at 94%, and the window hides.
    void goOnSolvedPuzzle()
    {
        TestGame game;
        game.SetAllHands(0);
        game.Choose(CM_AUTOSOLVE);
        TSolverDialog* solver = game.window->SolverDialog();
        Click(solver, TSolverDialog::GoId);
        game.window->SendTimerMessage(1);
        QCOMPARE(int(game.window->State().MoveCount), 0);
        QCOMPARE(solver->ShownProgress(), 94);
        QVERIFY(!solver->isVisible());
        QVERIFY(!game.window->HasTimer(1));
    }

    // Guards who a game is written as: a solver's turn bars the record whether it moves or not,
    // so a game solved by hand after it is the solver's in [History], before and after Save and
    // Restore (which keep only that a solver worked on the game, written as the Autosolver's).
    void solverTurnWithoutMoveIsTheSolvers_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("saveAndRestore");
        QTest::addColumn<QString>("who");
        QTest::newRow("Autosolver") << int(CM_AUTOSOLVE) << false << "autosolver";
        QTest::newRow("Optimal Solve") << int(CM_OPTIMALSOLVE) << false << "optimal";
        QTest::newRow("Autosolver, saved and restored") << int(CM_AUTOSOLVE) << true << "autosolver";
        QTest::newRow("Optimal Solve, saved and restored") << int(CM_OPTIMALSOLVE) << true << "autosolver";
    }
    void solverTurnWithoutMoveIsTheSolvers()
    {
        QFETCH(int, command);
        QFETCH(bool, saveAndRestore);
        QFETCH(QString, who);
        TestGame game;
        game.SetAllHands(0);
        game.Choose(command);
        TSolverDialog* solver = game.window->SolverDialog();
        Click(solver, TSolverDialog::GoId);
        game.window->SendTimerMessage(1);
        QVERIFY(!solver->isVisible());
        QCOMPARE(int(game.window->State().MoveCount), 0);
        if (saveAndRestore) {
            game.Choose(CM_SAVE);
            game.script->ThenReply(IDYES);
            game.Choose(CM_RESTORE);
        }
        game.script->ThenDialog();  // the solved dialog
        game.window->TurnWheel(16, 16, 1);
        game.window->TurnWheel(16, 16, 11);
        QVERIFY(game.script->Done());
        const QByteArray ini = config_->ReadIni();
        const QRegularExpression entry("\\[History\\]\r\n1=[-0-9T:]+,0,2,[0-9]+," + who + "\r\n");
        QVERIFY2(QString::fromLatin1(ini).contains(entry), ini.constData());
    }

    // A whole solve tick by tick: the result dialog after the last move, then the window hides.
    void solvesToTheResult()
    {
        TestGame game;
        SeedRandom(7);
        game.script->ThenReply(IDYES);
        game.Bring([](SavedGame& g) { g.solved = false; });
        game.Choose(CM_NEW);
        game.Choose(CM_AUTOSOLVE);
        TSolverDialog* solver = game.window->SolverDialog();
        Click(solver, TSolverDialog::GoId);
        QString message;
        int movesShown = -1;
        game.script->Then([&](const ModalRequest& r) {
            message = r.dialog->ControlText(541);
            movesShown = r.dialog->ControlText(540).toInt();
            r.dialog->Command(IDOK);
            return r.dialog->result();
        });
        int ticks = 0;
        double progress = 0;
        while (solver->isVisible() && ticks < 300) {
            game.window->SendTimerMessage(1);
            QVERIFY(game.window->Solver().Progress() >= progress || game.window->State().MoveCount == 0);
            progress = game.window->Solver().Progress();
            ++ticks;
        }
        QVERIFY(game.script->Done());
        QCOMPARE(message, QString("Autosolver was used to solve the puzzle."));
        QVERIFY(movesShown > 0 && movesShown <= 108);
        QCOMPARE(game.HandSum(), 0);
        QVERIFY(!solver->isVisible());
        QVERIFY(!game.window->Solver().LowerPhase());
        QVERIFY(!config_->ReadIni().contains("[Fastest]"));
    }

    // Placement beside the main window, on the screen.
    void placement_data()
    {
        QTest::addColumn<QRect>("main");
        QTest::addColumn<int>("level");
        QTest::addColumn<QPoint>("expected");
        const QRect screen(0, 0, 1024, 768);
        Q_UNUSED(screen);
        QTest::newRow("right, tops level") << QRect(20, 20, 400, 440) << int(EdgeLevel::Top) << QPoint(420, 20);
        QTest::newRow("right, bottoms level") << QRect(20, 20, 400, 440) << int(EdgeLevel::Bottom) << QPoint(420, 260);
        QTest::newRow("no room on the right") << QRect(900, 20, 100, 440) << int(EdgeLevel::Top) << QPoint(740, 20);
        QTest::newRow("no room either side") << QRect(100, 20, 900, 440) << int(EdgeLevel::Top) << QPoint(0, 20);
        QTest::newRow("bottom too low") << QRect(20, 700, 400, 440) << int(EdgeLevel::Top) << QPoint(420, 568);
        QTest::newRow("top above the screen") << QRect(20, -400, 400, 440) << int(EdgeLevel::Bottom) << QPoint(420, 0);
    }
    void placement()
    {
        QFETCH(QRect, main);
        QFETCH(int, level);
        QFETCH(QPoint, expected);
        QCOMPARE(PlaceBeside(main, QSize(160, 200), QRect(0, 0, 1024, 768), EdgeLevel(level)), expected);
    }

    // A drag on a window's face moves the window by exactly the pointer's travel, also after the
    // window was hidden and shown again.
    void dragMovesByTravel_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("Autosolver shown again") << "solver";
        QTest::newRow("Preset shown again") << "preset";
        QTest::newRow("main window") << "main";
    }
    void dragMovesByTravel()
    {
        QFETCH(QString, window);
        TestGame game;
        QWidget* face = game.window;
        if (window == "solver") {
            game.Choose(CM_AUTOSOLVE);
            QTest::keyClick(game.window->SolverDialog(), Qt::Key_Escape);
            game.window->SendTimerMessage(1);
            game.Choose(CM_AUTOSOLVE);
            face = game.window->SolverDialog();
        } else if (window == "preset") {
            game.Choose(CM_PRESET);
            QTest::keyClick(game.window->PresetDialog(), Qt::Key_Escape);
            game.Choose(CM_PRESET);
            face = game.window->PresetDialog();
        }
        QVERIFY(face->window()->isVisible());
        const QPoint before = face->window()->frameGeometry().topLeft();
        DragOnScreen(face, QPoint(4, 4), {QPoint(5, 3), QPoint(17, 9), QPoint(-15, 25)});
        QCOMPARE(face->window()->frameGeometry().topLeft(), before + QPoint(-15, 25));
        // Moves after the release leave the window where it is.
        QTest::mouseMove(face, QPoint(40, 40));
        QCOMPARE(face->window()->frameGeometry().topLeft(), before + QPoint(-15, 25));
    }

    // Preset, drag, abort: every hand back, no move counted.
    void presetAbort()
    {
        TestGame game;
        game.window->TurnWheel(16, 16, 1);
        std::vector<int16_t> before;
        for (int c = -1; c <= 1; ++c)
            for (int r = -1; r <= 1; ++r) before.insert(before.end(), {game.Dial(c, r)->GetHand(1), game.Dial(c, r)->GetHand(2)});
        game.Choose(CM_PRESET);
        TPresetDialog* preset = game.window->PresetDialog();
        QVERIFY(preset && preset->isVisible());
        QVERIFY(game.window->State().PresetMode);
        TClock* edge = game.Dial(0, 1);
        QTest::mousePress(edge, Qt::LeftButton, Qt::NoModifier, QPoint(50, 40));
        QTest::mouseMove(edge, QPoint(5, 50));
        QTest::mouseRelease(edge, Qt::LeftButton, Qt::NoModifier, QPoint(5, 50));
        QCOMPARE(int(edge->GetHand(1)), 9);
        game.Choose(CM_PRESET);  // ignored while on: the saved hands stay those of the first showing
        Click(preset, IDABORT);
        QVERIFY(!game.window->State().PresetMode);
        QVERIFY(!preset->isVisible());
        std::vector<int16_t> after;
        for (int c = -1; c <= 1; ++c)
            for (int r = -1; r <= 1; ++r) after.insert(after.end(), {game.Dial(c, r)->GetHand(1), game.Dial(c, r)->GetHand(2)});
        QCOMPARE(after, before);
        QCOMPARE(int(game.window->State().MoveCount), 1);
    }

    // OK starts a new game from the shown position; Ctrl+Shift+OK from the solved one.
    void presetOk_data()
    {
        QTest::addColumn<bool>("ctrlShift");
        QTest::newRow("OK") << false;
        QTest::newRow("Ctrl+Shift+OK") << true;
    }
    void presetOk()
    {
        QFETCH(bool, ctrlShift);
        TestGame game;
        game.window->TurnWheel(16, 16, 1);
        game.Bring([](SavedGame& g) { g.solverUsed = true; });
        game.Choose(CM_PRESET);
        TPresetDialog* preset = game.window->PresetDialog();
        game.ticks += 777;
        Click(preset, IDOK, ctrlShift ? CtrlShift : Qt::NoModifier);
        QVERIFY(!game.window->State().PresetMode);
        QVERIFY(!preset->isVisible());
        QCOMPARE(int(game.window->State().MoveCount), 0);
        QCOMPARE(game.window->State().StartTime, game.ticks);
        QVERIFY(!game.window->State().SolverUsed && !game.window->State().Solved);
        if (ctrlShift) QCOMPARE(game.HandSum(), 0);
        QString shown;
        for (int c = -1; c <= 1; ++c)
            for (int r = -1; r <= 1; ++r)
                shown += QChar('A' + game.Dial(c, r)->GetHand(1)) + QString(QChar('A' + game.Dial(c, r)->GetHand(2)));
        QVERIFY(config_->ReadIni().contains("temp=" + shown.toLatin1()));
    }

    // Enter is OK with the keys held for it, never those of an earlier click.
    void presetEnter_data()
    {
        QTest::addColumn<bool>("ctrlShiftClickBefore");
        QTest::addColumn<int>("focusId");  // 0: the focus as the window is shown
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("solved");
        QTest::newRow("Enter after a Ctrl+Shift click") << true << 0 << int(Qt::Key_Return) << 0 << false;
        QTest::newRow("Enter on a hand button after a Ctrl+Shift click") << true << 400 << int(Qt::Key_Return) << 0 << false;
        QTest::newRow("Ctrl+Shift+Enter") << false << 0 << int(Qt::Key_Return) << int(CtrlShift) << true;
        QTest::newRow("Ctrl+Shift+Enter on a hand button") << false << 401 << int(Qt::Key_Return) << int(CtrlShift) << true;
        QTest::newRow("Ctrl+Shift+keypad Enter on OK") << false << int(IDOK) << int(Qt::Key_Enter)
                                                     << int(CtrlShift | Qt::KeypadModifier) << true;
    }
    void presetEnter()
    {
        QFETCH(bool, ctrlShiftClickBefore);
        QFETCH(int, focusId);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, solved);
        TestGame game;
        game.Choose(CM_PRESET);
        TPresetDialog* preset = game.window->PresetDialog();
        if (ctrlShiftClickBefore) {
            Click(preset, IDOK, CtrlShift);
            QCOMPARE(game.HandSum(), 0);
            game.Choose(CM_PRESET);
        }
        game.window->TurnWheel(16, 16, 1);
        const int sum = game.HandSum();
        QVERIFY(sum > 0);
        if (focusId) Button(preset, focusId)->setFocus(Qt::TabFocusReason);
        QWidget* target = FocusIn(preset);
        const auto held = Qt::KeyboardModifiers(modifiers);
        QTest::keyPress(target, Qt::Key(key), held);
        QTest::keyRelease(target, Qt::Key(key), held);
        QTRY_VERIFY(!preset->isVisible());
        QVERIFY(!game.window->State().PresetMode);
        QCOMPARE(game.HandSum(), solved ? 0 : sum);
    }

    // Go's key letter starts the solver even after a Ctrl+Shift click showed the Step button.
    void goKeyAfterCtrlShiftClick()
    {
        TestGame game;
        game.Choose(CM_AUTOSOLVE);
        TSolverDialog* solver = game.window->SolverDialog();
        solver->activateWindow();
        QTRY_VERIFY(solver->isActiveWindow());
        Click(solver, TSolverDialog::GoId, CtrlShift);
        QVERIFY(!Button(solver, TSolverDialog::StepId)->isHidden());
        Button(solver, 998)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(FocusIn(solver), Qt::Key_G, Qt::AltModifier);
        QTRY_VERIFY(solver->IsRunning());
        QVERIFY(!Button(solver, TSolverDialog::StepId)->isHidden());
    }

    // Esc acts as Abort: preset mode never stays on with its window gone, and the window lives on.
    void presetEscape()
    {
        TestGame game;
        game.Choose(CM_PRESET);
        TPresetDialog* preset = game.window->PresetDialog();
        QTest::keyClick(preset, Qt::Key_Escape);
        QVERIFY(!game.window->State().PresetMode);
        QVERIFY(!preset->isVisible());
        game.Choose(CM_PRESET);
        QCOMPARE(game.window->PresetDialog(), preset);
        QVERIFY(preset->isVisible() && game.window->State().PresetMode);
    }

    // The hand buttons are the view commands.
    void presetHandButtons()
    {
        TestGame game;
        game.Choose(CM_PRESET);
        TPresetDialog* preset = game.window->PresetDialog();
        Click(preset, 402);
        QVERIFY(!game.window->State().ShowUpper && game.window->State().ShowLower);
        QVERIFY(GetMenuState(game.frame->Bar(), CM_LOWERHAND) & MF_CHECKED);
        Click(preset, 401);
        QVERIFY(game.window->State().ShowUpper && !game.window->State().ShowLower);
        Click(preset, 400);
        QVERIFY(game.window->State().ShowUpper && game.window->State().ShowLower);
    }

    // Each hand button shows it has the focus when Tab reaches it.
    void presetHandButtonsShowFocus()
    {
        TestGame game;
        game.Choose(CM_PRESET);
        TPresetDialog* preset = game.window->PresetDialog();
        QTRY_VERIFY(preset->isActiveWindow());
        for (int id : {400, 401, 402}) {
            QWidget* button = Button(preset, id);
            const QImage unfocused = button->grab().toImage();
            for (int tabs = 0; tabs < 8 && QApplication::focusWidget() != button; ++tabs)
                QTest::keyClick(FocusIn(preset), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), button);
            QVERIFY2(button->grab().toImage() != unfocused, qPrintable(QString("button %1").arg(id)));
        }
    }

    // The main help viewer opens beside the game, not over it, where no window manager places it.
    void helpOpensBesideTheGame()
    {
        TestGame game;
        game.Choose(CM_HELPCONTENTS);
        THelpWindow* help = THelpEngine::Instance().MainWindow();
        QVERIFY(help && help->isVisible());
        const QRect screen = game.frame->screen()->availableGeometry();
        const QRect main = game.frame->frameGeometry();
        QVERIFY2(screen.width() >= main.width() + help->frameGeometry().width(), "the test needs a screen with room");
        QVERIFY(!help->frameGeometry().intersects(main));
        QVERIFY(screen.contains(help->frameGeometry()));
        QCOMPARE(help->frameGeometry().top(), main.top());
    }

    // A help window takes clicks while a box or a modal dialog of the game waits for its
    // answer; the game's own windows wait for it.
    void helpStaysLiveUnderModalBox_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("question box") << int(CM_NEW);
        QTest::newRow("About dialog") << int(CM_ABOUT);
    }
    void helpStaysLiveUnderModalBox()
    {
        QFETCH(int, command);
        TestGame game;
        game.Choose(CM_HELPCONTENTS);
        THelpWindow* help = THelpEngine::Instance().MainWindow();
        QVERIFY(help);
        game.app->SetModalAnswerer(nullptr);  // a real box this time
        bool modalShown = false;
        QString helpPage;
        TPushrod* pin = game.window->Pin(807);
        const bool pinUp = pin->IsUp();
        const auto click = [](QWidget* target) {
            QWidget* top = target->window();
            QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, target->mapTo(top, target->rect().center()));
        };
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            modalShown = true;
            click(help->IndexButton());
            helpPage = help->TopicTitle();
            click(pin);
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                box->button(QMessageBox::No)->click();
            else if (auto* dialog = qobject_cast<TDialog*>(modal))
                dialog->Command(IDOK);
        });
        const int sum = game.HandSum();
        game.Choose(command);
        QVERIFY(modalShown);
        QCOMPARE(helpPage, QString("Index"));
        QCOMPARE(pin->IsUp(), pinUp);
        QCOMPARE(game.HandSum(), sum);
        // The same click once the box is gone reaches the pin.
        click(pin);
        QCOMPARE(pin->IsUp(), !pinUp);
    }

    // Both tool windows' Help opens its topic in the smaller second window.
    void toolHelp()
    {
        TestGame game;
        game.Choose(CM_AUTOSOLVE);
        Click(game.window->SolverDialog(), 998);
        THelpWindow* picture = THelpEngine::Instance().SecondaryWindow("picture");
        QVERIFY(picture);
        QCOMPARE(picture->TopicId().toLower(), QString("autosolver"));
        game.Choose(CM_PRESET);
        Click(game.window->PresetDialog(), 998);
        QCOMPARE(THelpEngine::Instance().SecondaryWindow("picture")->TopicId().toLower(), QString("presetting"));
        QVERIFY(!THelpEngine::Instance().MainWindow());
    }

private:
    std::unique_ptr<FreshConfig> config_;
};

QTEST_MAIN(TestTools)
#include "test_tools.moc"
