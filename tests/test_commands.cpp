// Commands from the keyboard, the menus and the popups: the keypad's pins and wheels, the
// view modes, the popup menus, help and About.
#include "test_support.h"

#include "dialogs/about_dialog.h"
#include "platform/dialog_template.h"
#include "platform/help_engine.h"

#include <QLabel>

namespace {
// A menu as the player sees it open.
QImage Shown(QMenu* menu)
{
    menu->popup(QPoint(0, 0));
    if (!QTest::qWaitForWindowExposed(menu)) return {};
    const QImage image = menu->grab().toImage();
    menu->close();
    QTest::qWait(0);
    return image;
}
}  // namespace

class TestCommands : public QObject {
    Q_OBJECT
private slots:
    void init() { config_ = std::make_unique<FreshConfig>(); }
    void cleanup()
    {
        THelpEngine::Instance().Quit();
        config_.reset();
    }

    // The keypad through real key presses, from whichever control has the focus.
    void keypad_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("focusId");
        QTest::addColumn<int>("pinDown");       // the pin left down, or 0
        QTest::addColumn<int>("cornerHour");    // the hour of the named corner afterwards
        QTest::addColumn<int>("cornerId");
        QTest::addColumn<int>("moves");
        const int ctrl = Qt::KeypadModifier | Qt::ControlModifier, alt = Qt::KeypadModifier | Qt::AltModifier;
        QTest::newRow("keypad 7 flips top-left") << int(Qt::Key_7) << int(Qt::KeypadModifier) << 711 << 807 << 0 << 711 << 0;
        QTest::newRow("keypad 1 flips bottom-left") << int(Qt::Key_1) << int(Qt::KeypadModifier) << 803 << 801 << 0 << 713 << 0;
        QTest::newRow("keypad 3") << int(Qt::Key_3) << int(Qt::KeypadModifier) << 711 << 803 << 0 << 713 << 0;
        QTest::newRow("keypad 9") << int(Qt::Key_9) << int(Qt::KeypadModifier) << 733 << 809 << 0 << 713 << 0;
        QTest::newRow("ctrl 7 turns top-left clockwise") << int(Qt::Key_7) << ctrl << 711 << 0 << 1 << 711 << 1;
        QTest::newRow("alt 7 turns it back") << int(Qt::Key_7) << alt << 809 << 0 << 11 << 711 << 1;
        QTest::newRow("ctrl 3 from a pin") << int(Qt::Key_3) << ctrl << 807 << 0 << 1 << 733 << 1;
        QTest::newRow("alt 1") << int(Qt::Key_1) << alt << 731 << 0 << 11 << 713 << 1;
        QTest::newRow("ctrl 9") << int(Qt::Key_9) << ctrl << 713 << 0 << 1 << 731 << 1;
        QTest::newRow("main keyboard 7 does nothing") << int(Qt::Key_7) << int(Qt::NoModifier) << 711 << 0 << 0 << 711 << 0;
    }
    void keypad()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, focusId);
        QFETCH(int, pinDown);
        QFETCH(int, cornerHour);
        QFETCH(int, cornerId);
        QFETCH(int, moves);
        TestGame game;
        game.SetAllHands(0);
        QWidget* focus = game.window->ChildWithId(focusId);
        focus->setFocus();
        QTest::qWait(0);
        QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        for (int pin : {807, 809, 801, 803}) QCOMPARE(game.window->Pin(pin)->IsUp(), pin != pinDown);
        QCOMPARE(int(static_cast<TClock*>(game.window->ChildWithId(cornerId))->GetHand(1)), cornerHour);
        QCOMPARE(int(game.window->State().MoveCount), moves);
    }

    // The keypad acts in preset mode too.
    void keypadInPresetMode()
    {
        TestGame game;
        game.SetAllHands(0);
        game.Choose(CM_PRESET);
        QVERIFY(game.window->State().PresetMode);
        QTest::keyClick(game.Dial(-1, -1), Qt::Key_7, Qt::KeypadModifier | Qt::ControlModifier);
        QCOMPARE(int(game.Dial(-1, -1)->GetHand(1)), 1);
        QTest::keyClick(game.Dial(-1, -1), Qt::Key_7, Qt::KeypadModifier);
        QVERIFY(!game.window->Pin(807)->IsUp());
    }

    // View modes from the function keys and the keypad, with the check mark on exactly one item.
    void viewModes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<bool>("lower");
        QTest::addColumn<int>("checked");
        QTest::newRow("F10") << int(Qt::Key_F10) << 0 << true << false << int(CM_UPPERHAND);
        QTest::newRow("F11") << int(Qt::Key_F11) << 0 << false << true << int(CM_LOWERHAND);
        QTest::newRow("keypad 4") << int(Qt::Key_4) << int(Qt::KeypadModifier) << true << false << int(CM_UPPERHAND);
        QTest::newRow("keypad 6") << int(Qt::Key_6) << int(Qt::KeypadModifier) << false << true << int(CM_LOWERHAND);
    }
    void viewModes()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, upper);
        QFETCH(bool, lower);
        QFETCH(int, checked);
        TestGame game;
        for (QWidget* focus : {static_cast<QWidget*>(game.Dial(-1, -1)), static_cast<QWidget*>(game.window->Pin(803))}) {
            focus->setFocus();
            QTest::qWait(0);
            QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(game.window->State().ShowUpper, upper);
            QCOMPARE(game.window->State().ShowLower, lower);
            for (int c : {CM_BOTHHANDS, CM_UPPERHAND, CM_LOWERHAND})
                QCOMPARE(bool(GetMenuState(game.frame->Bar(), c) & MF_CHECKED), c == checked);
            const bool keypadFive = focus == game.Dial(-1, -1);
            QTest::keyClick(focus, keypadFive ? Qt::Key_5 : Qt::Key_F9, keypadFive ? Qt::KeypadModifier : Qt::NoModifier);
            QVERIFY(game.window->State().ShowUpper && game.window->State().ShowLower);
        }
    }

    // The View menu shows one check mark, on the current mode, and nothing beside the others:
    // the same before and after the mode has changed.
    void viewMenuCheckMarks()
    {
        TestGame game;
        QMenu* view = game.ViewMenu();
        const QImage atStart = Shown(view);
        QVERIFY(!atStart.isNull());
        QTest::keyClick(game.Dial(-1, -1), Qt::Key_F10);
        const QImage upper = Shown(view);
        QTest::keyClick(game.Dial(-1, -1), Qt::Key_F9);
        QCOMPARE(Shown(view), atStart);
        QVERIFY(upper != atStart);
        // With the mark on Upper Hand, the rows of the other two look alike but for their text.
        QTest::keyClick(game.Dial(-1, -1), Qt::Key_F10);
        const QRect both = view->actionGeometry(FindMenuItem(view, CM_BOTHHANDS));
        const QRect lower = view->actionGeometry(FindMenuItem(view, CM_LOWERHAND));
        const QImage shown = Shown(view);
        const auto checkColumn = [&](QRect item) { return shown.copy(item.x() + 2, item.y() + 2, 18, item.height() - 4); };
        QCOMPARE(checkColumn(both), checkColumn(lower));
        QVERIFY(checkColumn(both) != checkColumn(view->actionGeometry(FindMenuItem(view, CM_UPPERHAND))));
    }

    // Choosing the mode that is already checked repaints nothing.
    void sameModeRepaintsNothing()
    {
        TestGame game;
        TClock* dial = game.Dial(0, 0);
        dial->Image();
        {
            auto dc = dial->GetDC();
            (**dc).fillRect(0, 0, 5, 5, Qt::red);
        }
        game.Choose(CM_BOTHHANDS);
        QCOMPARE(QColor(dial->Image().pixel(1, 1)), QColor(Qt::red));
        game.Choose(CM_UPPERHAND);
        QVERIFY(QColor(dial->Image().pixel(1, 1)) != QColor(Qt::red));
    }

    // The main popup: its items, Restore only when it is not greyed, a choice arriving as a command.
    void mainPopup()
    {
        TestGame game;
        QStringList items;
        auto listing = [&](const ModalRequest& r) {
            items.clear();
            for (QAction* a : r.menu->actions()) items << (a->isSeparator() ? "-" : a->text());
            return 0;
        };
        game.script->Then(listing);
        QTest::mouseClick(game.window, Qt::RightButton, Qt::NoModifier, QPoint(8, 8));
        QCOMPARE(items, QStringList({"New", "Autosolver...", "Optimal Solve...", "Preset...", "Save", "Hint", "-", "Exit !", "-", "Help"}));

        game.script->Then([](const ModalRequest& r) { return CommandOf(r.menu->actions().at(4)); });  // Save
        QTest::mouseClick(game.window, Qt::RightButton, Qt::NoModifier, QPoint(8, 8));
        QVERIFY(!(GetMenuState(game.frame->Bar(), CM_RESTORE) & MF_GRAYED));
        game.script->Then(listing);
        QTest::mouseClick(game.window, Qt::RightButton, Qt::NoModifier, QPoint(140, 8));
        QCOMPARE(items.at(5), QString("Restore"));
        QVERIFY(game.script->Done());
    }

    // The view popup's picture items carry the check mark of the current mode.
    void viewPopupChecks()
    {
        TestGame game;
        game.Choose(CM_LOWERHAND);
        QList<bool> checks;
        game.script->Then([&](const ModalRequest& r) {
            for (QAction* a : r.menu->actions())
                if (CommandOf(a) >= 201 && CommandOf(a) <= 203) checks << a->isChecked();
            return int(CM_UPPERHAND);
        });
        QTest::mouseClick(game.Dial(0, 0), Qt::RightButton);
        QCOMPARE(checks, QList<bool>({false, false, true}));
        QVERIFY(game.window->State().ShowUpper && !game.window->State().ShowLower);
    }

    // A highlighted picture item of the view popup spans the popup's whole width.
    void viewPopupHighlight()
    {
        TestGame game;
        int rowWidth = 0, highlighted = -1;
        game.script->Then([&](const ModalRequest& r) {
            r.menu->popup(r.screenPos);
            if (!QTest::qWaitForWindowExposed(r.menu)) return 0;
            QAction* both = FindMenuItem(r.menu, CM_BOTHHANDS);
            r.menu->setActiveAction(both);
            const QRect row = r.menu->actionGeometry(both);
            const QImage image = r.menu->grab().toImage();
            const QRgb highlight = r.menu->palette().color(QPalette::Highlight).rgb();
            rowWidth = row.width();
            highlighted = 0;
            for (int x = row.left(); x <= row.right(); ++x) highlighted += image.pixel(x, row.top() + 1) == highlight;
            r.menu->close();
            return 0;
        });
        QTest::mouseClick(game.Dial(0, 0), Qt::RightButton);
        QVERIFY(rowWidth > 100);  // as wide as the Help item's text makes it
        QCOMPARE(highlighted, rowWidth);
    }

    // Every help command reaches its topic.
    void helpCommands_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("topic");
        QTest::newRow("contents") << int(CM_HELPCONTENTS) << "contents";
        QTest::newRow("keyboard") << int(CM_HELPKEYBOARD) << "keys";
        QTest::newRow("commands") << int(CM_HELPCOMMANDS) << "commands";
        QTest::newRow("procedures") << int(CM_HELPPROCEDURES) << "procedures";
        QTest::newRow("view") << int(CM_HELPVIEW) << "view";
    }
    void helpCommands()
    {
        QFETCH(int, command);
        QFETCH(QString, topic);
        TestGame game;
        game.window->SendCommand(command);
        THelpWindow* viewer = THelpEngine::Instance().MainWindow();
        QVERIFY(viewer);
        QCOMPARE(viewer->TopicId(), topic);
        QVERIFY(game.script->Done());
    }

    void helpOnUsingHelp()
    {
        TestGame game;
        game.Choose(CM_HELPUSING);
        THelpWindow* viewer = THelpEngine::Instance().MainWindow();
        QVERIFY(viewer && viewer->File());
        QCOMPARE(viewer->File()->name, QString("winhelp"));
    }

    // F1 opens the contents; Exit releases the help.
    void f1AndHelpReleasedOnExit()
    {
        TestGame game;
        QTest::keyClick(game.Dial(-1, -1), Qt::Key_F1);
        QVERIFY(THelpEngine::Instance().MainWindow());
        game.Choose(CM_EXIT);
        QVERIFY(!THelpEngine::Instance().MainWindow());
    }

    void about()
    {
        TestGame game;
        QString caption, version;
        QPoint place;
        game.script->Then([&](const ModalRequest& r) {
            caption = r.dialog->windowTitle();
            version = r.dialog->ControlText(TAboutDialog::VersionId);
            place = r.dialog->frameGeometry().topLeft();
            r.dialog->Command(IDOK);
            return r.dialog->result();
        });
        const int16_t moves = game.window->State().MoveCount;
        game.Choose(CM_ABOUT);
        QCOMPARE(caption, QString("About Zentu"));
        QCOMPARE(version, QString("Zentu version 1.0"));
        // The box stands at its template's place, 20 by 20 dialog units into the main window's
        // client area (below the menu bar); the main window's own frame stands at 20, 20.
        QCOMPARE(place, game.window->mapToGlobal(DialogUnitsToPixels(QRect(20, 20, 1, 1)).topLeft()));
        QCOMPARE(game.frame->frameGeometry().topLeft(), QPoint(20, 20));
        QCOMPARE(game.window->State().MoveCount, moves);
        QVERIFY(game.script->Done());
    }

private:
    std::unique_ptr<FreshConfig> config_;
};

QTEST_MAIN(TestCommands)
#include "test_commands.moc"
