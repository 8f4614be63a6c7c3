// An idle game costs nothing: with the Autosolver closed no timer runs anywhere in the game's
// windows, so the program wakes only for input.
#include "test_support.h"

#include "dialogs/preset_dialog.h"
#include "dialogs/solver_dialog.h"

#include <QAbstractEventDispatcher>

using zentu::TopLeftPinId;

namespace {
// The game's objects: the main window's frame with everything under it (the main window,
// its dials and pins, the menus and the tool dialogs, whose parent the frame is).
QList<QObject*> GameObjects(const TestGame& game)
{
    QList<QObject*> objects{game.frame};
    objects += game.frame->findChildren<QObject*>();
    return objects;
}

// Every timer registered on any of the game's objects, named for the failure message.
QStringList RegisteredTimers(const TestGame& game)
{
    QStringList found;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (QObject* object : GameObjects(game)) {
        for (const QAbstractEventDispatcher::TimerInfo& timer : dispatcher->registeredTimers(object))
            found << QString("%1 \"%2\": %3 ms")
                         .arg(object->metaObject()->className(), object->objectName())
                         .arg(timer.interval);
    }
    return found;
}

// Counts the timer events that reach the game's objects while it lives.
class TimerEventCounter : public QObject {
public:
    explicit TimerEventCounter(const TestGame& game) : game_(game) { qApp->installEventFilter(this); }
    ~TimerEventCounter() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer && GameObjects(game_).contains(watched)) ++count;
        return false;
    }

private:
    const TestGame& game_;
};
}  // namespace

class TestIdle : public QObject {
    Q_OBJECT
private slots:
    void init() { config_ = std::make_unique<FreshConfig>(); }
    void cleanup() { config_.reset(); }

    // A timer left running by start-up, a move, a drag or a key: the program would wake for nothing.
    void noTimerAfterStartAndMoves()
    {
        TestGame game;
        QCOMPARE(game.window->TimerCount(), 0);
        QCOMPARE(RegisteredTimers(game), QStringList());

        game.SetAllHands(5);
        game.Refocus(game.Dial(-1, -1));
        game.Key(game.Dial(-1, -1), Qt::Key_Space);
        game.Key(game.window->Pin(TopLeftPinId), Qt::Key_Space);
        game.Key(game.frame, Qt::Key_7, Qt::KeypadModifier | Qt::ControlModifier);
        TClock* corner = game.Dial(1, 1);
        const DialPoint mark = MarkPoint((corner->GetHand(1) + 3) % 12);
        QTest::mousePress(corner, Qt::LeftButton, Qt::NoModifier, QPoint(50, 30));
        QTest::mouseMove(corner, QPoint(mark.x, mark.y));
        QTest::mouseRelease(corner, Qt::LeftButton, Qt::NoModifier, QPoint(mark.x, mark.y));
        QCOMPARE(int(game.window->State().MoveCount), 3);
        QTest::qWait(0);
        QCOMPARE(game.window->TimerCount(), 0);
        QCOMPARE(RegisteredTimers(game), QStringList());
    }

    // The Autosolver's timer outliving its window: after the close button and the next tick
    // it must be gone, and the hidden window must keep none of its own.
    void noTimerAfterTheAutosolverCloses_data()
    {
        QTest::addColumn<bool>("running");
        QTest::newRow("closed while idle") << false;
        QTest::newRow("closed while running") << true;
    }
    void noTimerAfterTheAutosolverCloses()
    {
        QFETCH(bool, running);
        TestGame game;
        game.Choose(CM_AUTOSOLVE);
        TSolverDialog* solver = game.window->SolverDialog();
        QVERIFY(solver && solver->isVisible());
        QCOMPARE(game.window->TimerCount(), 1);  // the solver's own, while its window is up
        QCOMPARE(RegisteredTimers(game).size(), 1);
        if (running) {
            QTest::mouseClick(solver->Control(TSolverDialog::GoId), Qt::LeftButton);
            game.window->SendTimerMessage(1);
            QCOMPARE(int(game.window->State().MoveCount), 1);
        }
        QTest::mouseClick(solver->Control(IDCANCEL), Qt::LeftButton);
        game.window->SendTimerMessage(1);
        QVERIFY(!solver->isVisible());
        QCOMPARE(game.window->TimerCount(), 0);
        QCOMPARE(RegisteredTimers(game), QStringList());
    }

    // A solve to its end stops the timer by itself; the solved dialog leaves none behind.
    void noTimerAfterASolve()
    {
        TestGame game;
        game.script->ThenDialog();  // the solved dialog
        game.Choose(CM_AUTOSOLVE);
        TSolverDialog* solver = game.window->SolverDialog();
        QTest::mouseClick(solver->Control(TSolverDialog::GoId), Qt::LeftButton);
        for (int tick = 0; tick < 300 && game.window->HasTimer(1); ++tick) game.window->SendTimerMessage(1);
        QCOMPARE(game.HandSum(), 0);
        QVERIFY(game.script->Done());
        QVERIFY(!solver->isVisible());
        QCOMPARE(game.window->TimerCount(), 0);
        QCOMPARE(RegisteredTimers(game), QStringList());
    }

    // The preset window shown and closed, OK or Abort: no timer of its own.
    void noTimerAroundThePresetWindow_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("OK") << int(IDOK);
        QTest::newRow("Abort") << int(IDABORT);
    }
    void noTimerAroundThePresetWindow()
    {
        QFETCH(int, button);
        TestGame game;
        game.Choose(CM_PRESET);
        TPresetDialog* preset = game.window->PresetDialog();
        QVERIFY(preset && preset->isVisible());
        QCOMPARE(RegisteredTimers(game), QStringList());
        QTest::mouseClick(preset->Control(button), Qt::LeftButton);
        QVERIFY(!preset->isVisible());
        QCOMPARE(game.window->TimerCount(), 0);
        QCOMPARE(RegisteredTimers(game), QStringList());
    }

    // Left alone with both tool windows made and closed, the game gets no timer event at all
    // (while the Autosolver is up, the same count sees its ticks).
    void noTimerEventsWhileIdle()
    {
        TestGame game;
        game.Choose(CM_AUTOSOLVE);
        {
            TimerEventCounter counter(game);
            QTRY_VERIFY_WITH_TIMEOUT(counter.count >= 1, 2000);
        }
        QTest::mouseClick(game.window->SolverDialog()->Control(IDCANCEL), Qt::LeftButton);
        game.window->SendTimerMessage(1);
        game.Choose(CM_PRESET);
        QTest::keyClick(game.window->PresetDialog(), Qt::Key_Escape);
        QTest::qWait(0);
        TimerEventCounter counter(game);
        QTest::qWait(300);
        QCOMPARE(counter.count, 0);
        QCOMPARE(game.window->TimerCount(), 0);
    }

private:
    std::unique_ptr<FreshConfig> config_;
};

QTEST_MAIN(TestIdle)
#include "test_idle.moc"
