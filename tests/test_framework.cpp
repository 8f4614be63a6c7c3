// The window framework: command routing, accelerators, the menu model, template dialogs,
// the custom controls and the input dialog.
#include "test_support.h"

#include "platform/accelerators.h"
#include "platform/custom_controls.h"
#include "platform/input_dialog.h"

#include "platform/resources.h"

#include <QLabel>
#include <QLineEdit>

namespace {
// A window that records the commands it runs and those that reach its DefCommandProc.
class RecordingWindow : public TWindow {
public:
    explicit RecordingWindow(TWindow* parent, QString name) : TWindow(parent), name_(std::move(name))
    {
        setFocusPolicy(Qt::StrongFocus);
    }
    void Handle(int command, QStringList* log)
    {
        OnCommand(command, [this, command, log] { log->append(name_ + ":" + QString::number(command)); });
    }
    void DefCommandProc(int command) override { defaults.append(command); }
    QList<int> defaults;

private:
    QString name_;
};
}  // namespace

class TestFramework : public QObject {
    Q_OBJECT
private slots:
    // Commands go to the focused window first, then its parents, then DefCommandProc.
    void routing()
    {
        QStringList log;
        RecordingWindow top(nullptr, "top");
        auto* child = new RecordingWindow(&top, "child");
        auto* other = new RecordingWindow(&top, "other");
        top.Handle(5, &log);
        child->Handle(5, &log);
        child->Handle(6, &log);
        other->Handle(7, &log);
        top.show();
        QVERIFY(MakeActive(&top));
        child->setFocus();
        QTest::qWait(0);
        QCOMPARE(QApplication::focusWidget(), child);

        top.SendCommand(5);  // focused child takes it before the parent
        top.SendCommand(7);  // a sibling's handler is not on the way up
        top.SendCommand(6);
        QCOMPARE(log, QStringList({"child:5", "child:6"}));
        QCOMPARE(top.defaults, QList<int>({7}));
        QVERIFY(child->defaults.isEmpty());

        other->setFocus();
        QTest::qWait(0);
        top.SendCommand(7);
        QCOMPARE(log.last(), QString("other:7"));
    }

    // Accelerators match keys exactly, keypad and modifiers included.
    // While a modal box is open, no route runs a command of the windows it waits on: a
    // command sent, a menu item chosen or triggered (as a reader's action does), a tool
    // dialog's button. The box's own controls and windows it does not wait on still work,
    // and everything works again once it is closed.
    void modalBoxBlocksCommands_data()
    {
        QTest::addColumn<bool>("applicationModal");
        QTest::newRow("window-modal") << false;
        QTest::newRow("application-modal") << true;
    }
    void modalBoxBlocksCommands()
    {
        QFETCH(bool, applicationModal);
        QStringList log;
        auto* client = new RecordingWindow(nullptr, "main");
        client->Handle(5, &log);
        TFrame frame(client, QSize(100, 100));
        QMenu* popup = frame.Bar()->addMenu("&Puzzle");
        QAction* item = AppendMenuString(popup, 5, "&Five");
        TDialog tool(&frame, "200");
        QVERIFY(tool.MakeWindow());
        tool.OnCommand(503, [&] { log.append("tool:503"); });
        RecordingWindow other(nullptr, "other");
        other.Handle(7, &log);
        frame.show();
        other.show();

        TDialog box(applicationModal ? nullptr : &frame, "ABOUT");
        QVERIFY(box.Create());
        box.OnCommand(IDOK, [&] { log.append("box:1"); });
        box.setWindowModality(applicationModal ? Qt::ApplicationModal : Qt::WindowModal);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));

        const auto everyRoute = [&] {
            client->SendCommand(5);
            frame.ChooseMenuItem(5);
            item->trigger();
            tool.Command(503);
            other.SendCommand(7);
            box.Command(IDOK);
        };
        everyRoute();
        QStringList expected = {"box:1"};
        if (!applicationModal) expected.prepend("other:7");
        QCOMPARE(log, expected);
        QVERIFY(client->defaults.isEmpty());

        box.hide();
        log.clear();
        everyRoute();
        QCOMPARE(log, QStringList({"main:5", "main:5", "main:5", "tool:503", "other:7", "box:1"}));
    }

    void acceleratorMatching_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("command");
        QTest::newRow("keypad 7") << int(Qt::Key_7) << int(Qt::KeypadModifier) << 307;
        QTest::newRow("ctrl keypad 7") << int(Qt::Key_7) << int(Qt::KeypadModifier | Qt::ControlModifier) << 317;
        QTest::newRow("alt keypad 7") << int(Qt::Key_7) << int(Qt::KeypadModifier | Qt::AltModifier) << 327;
        QTest::newRow("main keyboard 7") << int(Qt::Key_7) << int(Qt::NoModifier) << 0;
        QTest::newRow("shift keypad 7") << int(Qt::Key_7) << int(Qt::KeypadModifier | Qt::ShiftModifier) << 0;
        QTest::newRow("ctrl N") << int(Qt::Key_N) << int(Qt::ControlModifier) << 101;
        QTest::newRow("plain N") << int(Qt::Key_N) << int(Qt::NoModifier) << 0;
        QTest::newRow("F11") << int(Qt::Key_F11) << int(Qt::NoModifier) << 203;
        QTest::newRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier) << 201;
        QTest::newRow("ctrl O") << int(Qt::Key_O) << int(Qt::ControlModifier) << 106;
        QTest::newRow("ctrl F, no command") << int(Qt::Key_F) << int(Qt::ControlModifier) << 0;
        QTest::newRow("ctrl Z") << int(Qt::Key_Z) << int(Qt::ControlModifier) << 111;
        QTest::newRow("ctrl Y") << int(Qt::Key_Y) << int(Qt::ControlModifier) << 112;
        QTest::newRow("ctrl shift Z") << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier) << 112;
        QTest::newRow("shift Z") << int(Qt::Key_Z) << int(Qt::ShiftModifier) << 0;
        QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier) << 208;
        QTest::newRow("ctrl H") << int(Qt::Key_H) << int(Qt::ControlModifier) << 120;
    }
    void acceleratorMatching()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, command);
        const TAcceleratorTable table = TAcceleratorTable::FromData(LoadAcceleratorData(100));
        QCOMPARE(table.Entries().size(), size_t(32));
        QCOMPARE(table.Match(key, Qt::KeyboardModifiers(modifiers)), command);
    }

    // The key of a greyed menu item sends nothing; an enabled one is routed to the main window.
    void acceleratorSkipsGreyedItem()
    {
        FreshConfig config;
        TestGame game;
        QVERIFY(GetMenuState(game.frame->Bar(), CM_RESTORE) & MF_GRAYED);
        QTest::keyClick(game.Dial(-1, -1), Qt::Key_R, Qt::ControlModifier);
        QVERIFY(game.script->seen.empty());  // no Restore question
        game.script->ThenReply(IDNO);
        QTest::keyClick(game.Dial(-1, -1), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(game.script->seen.size(), size_t(1));
        QCOMPARE(game.script->seen[0].caption, QString("Randomize the Puzzle"));
        QCOMPARE(game.script->seen[0].style, MessageStyle::YesNoQuestion);
    }

    // Positions, commands and popups of the menu model, with Remove keeping a popup alive.
    void menuModel()
    {
        QMenu view;
        AppendMenuString(&view, 201, "&Both Hands\tF9");
        AppendMenuSeparator(&view);
        QPointer<QMenu> popup = new QMenu;
        AppendMenuPopup(&view, popup, "Fastest Time");
        AppendMenuString(popup, 205, "entry");
        QCOMPARE(GetMenuItemCount(&view), 3);
        QCOMPARE(GetMenuString(&view, 0), QString("&Both Hands\tF9"));
        QCOMPARE(GetMenuString(&view, 2), QString("Fastest Time"));
        QCOMPARE(GetMenuState(&view, 205), 0);  // found inside the popup
        QCOMPARE(GetMenuState(&view, 999), -1);
        EnableMenuItem(&view, 201, false);
        CheckMenuItem(&view, 201, true);
        QCOMPARE(GetMenuState(&view, 201), MF_GRAYED | MF_CHECKED);
        SetMenuItemText(&view, 205, "new entry");
        QCOMPARE(GetMenuString(popup, 0), QString("new entry"));

        QVERIFY(RemoveMenuItem(&view, 2));
        QCOMPARE(GetMenuItemCount(&view), 2);
        QVERIFY(popup);  // detached, not destroyed
        AppendMenuPopup(&view, popup, "Fastest Time");
        QVERIFY(DeleteMenuItem(&view, 2));
        QVERIFY(!popup);  // destroyed with its item
        QVERIFY(!RemoveMenuItem(&view, 5));
    }

    // A chosen checkable item keeps the check mark the program set until the program changes it.
    void choosingKeepsProgramsCheckMark()
    {
        FreshConfig config;
        TestGame game;
        QAction* both = FindMenuItem(game.frame->Bar(), CM_BOTHHANDS);
        both->trigger();
        QVERIFY(both->isChecked());
        QVERIFY(GetMenuState(game.frame->Bar(), CM_BOTHHANDS) & MF_CHECKED);
    }

    // Template controls by class name in any case, the first control on top, bitmaps by id.
    void templateDialog()
    {
        TDialog dialog(nullptr, "200");
        QVERIFY(dialog.Create());
        QCOMPARE(dialog.size(), QSize(160, 192));
        QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(dialog.windowTitle(), QString("AUTOSOLVER"));
        auto* go = dialog.ControlAs<TBorButton>(503);
        QVERIFY(go);
        QCOMPARE(go->geometry(), QRect(8, 88, 64, 40));
        QVERIFY(dialog.ControlAs<TBorPicture>(403));
        QVERIFY(dialog.ControlAs<TBorShade>(404));
        QVERIFY(qobject_cast<QLabel*>(dialog.Control(509)));
        // The raised panel comes after the grid picture in the template but lies beneath it.
        const QObjectList children = dialog.children();
        QVERIFY(children.indexOf(dialog.Control(403)) > children.indexOf(dialog.Control(404)));
        TDialog missing(nullptr, "no such template");
        QVERIFY(!missing.Create());
    }

    // The error box has the look of the program's dialogs: the patterned face, the message and
    // the program's own OK button, whose click closes it.
    void errorBoxInProgramLook()
    {
        TApplication app("TZENTU");
        int shown = 0, closedWith = 0;
        QString text;
        QImage face;
        app.SetModalAnswerer([&](const ModalRequest& r) {
            ++shown;
            if (r.kind != ModalKind::Dialog || !r.dialog) return int(IDCANCEL);
            text = r.dialog->ControlText(TApplication::ErrorTextId);
            r.dialog->show();
            face = r.dialog->grab().toImage();
            if (auto* ok = r.dialog->ControlAs<TBorButton>(IDOK)) QTest::mouseClick(ok, Qt::LeftButton);
            closedWith = r.dialog->result();
            return closedWith;
        });
        app.Error(-2);
        QCOMPARE(shown, 1);
        QVERIFY(text.contains("error -2"));
        QCOMPARE(closedWith, int(IDOK));
        // Light points on silver, at a place no control covers.
        QCOMPARE(face.pixelColor(2, 2), QColor(255, 255, 255));
        QCOMPARE(face.pixelColor(3, 2), QColor(192, 192, 192));
    }

    // Esc is Cancel; a modeless dialog ignores OK and Cancel it does not handle, so it is never destroyed.
    void modelessDialogIgnoresUnhandledOkAndCancel()
    {
        TDialog dialog(nullptr, "200");
        QVERIFY(dialog.MakeWindow());
        QVERIFY(dialog.isVisible());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.Command(IDOK);
        QVERIFY(dialog.isVisible());
        int cancels = 0;
        dialog.OnCommand(IDCANCEL, [&] { ++cancels; });
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(cancels, 1);
    }

    // The input dialog: the caller's text in the field, at most 63 characters, Cancel keeps the buffer.
    void inputDialog()
    {
        QApplication* qt = qApp;
        Q_UNUSED(qt);
        TApplication app("test");
        QString buffer = "Previous";
        {
            TInputDialog dialog(nullptr, "New Fastest Time!", "Please enter your name", buffer, 64);
            app.SetModalAnswerer([](const ModalRequest& r) {
                auto* edit = r.dialog->ControlAs<QLineEdit>(TInputDialog::EditId);
                [&] {
                    QCOMPARE(edit->text(), QString("Previous"));
                    QCOMPARE(r.dialog->windowTitle(), QString("New Fastest Time!"));
                    QCOMPARE(r.dialog->ControlText(TInputDialog::PromptId), QString("Please enter your name"));
                }();
                QTest::keyClicks(edit, QString(70, 'x'));
                r.dialog->Command(IDCANCEL);
                return r.dialog->result();
            });
            QCOMPARE(app.ExecDialog(&dialog), int(IDCANCEL));
            QCOMPARE(buffer, QString("Previous"));
        }
        {
            TInputDialog dialog(nullptr, "t", "p", buffer, 64);
            app.SetModalAnswerer([](const ModalRequest& r) {
                auto* edit = r.dialog->ControlAs<QLineEdit>(TInputDialog::EditId);
                edit->clear();
                QTest::keyClicks(edit, QString(70, 'y'));
                r.dialog->Command(IDOK);
                return r.dialog->result();
            });
            QCOMPARE(app.ExecDialog(&dialog), int(IDOK));
            QCOMPARE(buffer, QString(63, 'y'));
        }
    }

    void messageTextLineBreaks() { QCOMPARE(MessageText("a\r\rb"), QString("a\n\nb")); }
};

QTEST_MAIN(TestFramework)
#include "test_framework.moc"
