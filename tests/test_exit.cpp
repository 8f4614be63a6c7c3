// Exit and the main window's close end the program's own event loop (TApplication::Run) with
// every tool window in any state: a tool window that refuses to close must not keep the
// program alive with no main window.

#include "test_support.h"

#include "dialogs/preset_dialog.h"
#include "dialogs/solver_dialog.h"

#include <QTimer>

class TestExit : public QObject {
    Q_OBJECT
private slots:
    void exitEndsTheLoop_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("tool");
        for (const char* how : {"ctrl+x", "menu", "close"})
            for (const char* tool : {"none", "autosolver idle", "autosolver running", "preset", "help"})
                QTest::addRow("%s, %s", how, tool) << QString(how) << QString(tool);
    }
    void exitEndsTheLoop()
    {
        QFETCH(QString, how);
        QFETCH(QString, tool);
        FreshConfig config;
        SetTickCountSource(nullptr);
        TPuzzleApp app;
        app.SetModalAnswerer([](const ModalRequest& r) {
            if (r.kind == ModalKind::Dialog && r.dialog) r.dialog->Command(IDOK);
            return r.kind == ModalKind::PopupMenu ? 0 : int(IDYES);
        });
        bool hung = false;
        bool exitSent = false;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, this, [&] {
            hung = true;
            QCoreApplication::exit(1);
        });

        // The player's steps, each as real input once the loop runs.
        QTimer::singleShot(0, this, [&] {
            TPuzzleWindow* window = app.PuzzleWindow();
            TFrame* frame = window->Frame();
            QVERIFY(MakeActive(frame));
            QWidget* active = frame;
            if (tool.startsWith("autosolver")) {
                QTest::keyClick(frame, Qt::Key_A, Qt::ControlModifier);
                active = window->SolverDialog();
                if (tool.endsWith("running"))
                    QTest::mouseClick(window->SolverDialog()->Control(TSolverDialog::GoId), Qt::LeftButton);
            } else if (tool == "preset") {
                QTest::keyClick(frame, Qt::Key_P, Qt::ControlModifier);
                active = window->PresetDialog();
            } else if (tool == "help") {
                QTest::keyClick(frame, Qt::Key_F1);
            }
            QVERIFY(active && active->isVisible());
            QVERIFY(MakeActive(active));
            QTest::qWait(450);  // a few Autosolver ticks
            exitSent = true;
            watchdog.start(3000);
            if (how == "ctrl+x")
                QTest::keyClick(active, Qt::Key_X, Qt::ControlModifier);
            else if (how == "menu")
                frame->ChooseMenuItem(CM_EXIT);
            else
                frame->close();
        });
        const int code = app.Run();
        watchdog.stop();
        QVERIFY(exitSent);
        QVERIFY2(!hung, "the program's loop did not end after Exit");
        QCOMPARE(code, 0);
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible() || qobject_cast<QMenu*>(w),
                     qPrintable(QString("still shown after Exit: ") + w->metaObject()->className() + " " + w->windowTitle()));
        delete FrameOf(app.MainWindow());
    }
};

QTEST_MAIN(TestExit)
#include "test_exit.moc"
