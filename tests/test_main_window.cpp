// The main window as the program starts it: its frame, children, menus and start-up state,
// and the resources it is built from.
#include "test_support.h"

#include "platform/resources.h"
#include "resources/pictures/pictures.h"

// The tests start a whole game through TestGame and compare the live window, its pixels, menus and
// settings file with fixed values; resourcesExist alone starts none and loads the resources
// directly. The test library calls init before each test function, and before each row of a
// data-driven one, so each begins with its own FreshConfig, which cleanup drops once the game is
// gone. A setting that must be there at start-up is therefore written through config_ before
// TestGame is constructed.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { config_ = std::make_unique<FreshConfig>(); }
    void cleanup() { config_.reset(); }

    // A wrong title, a resizable frame or a client area of the wrong size.
    void frameAndTitle()
    {
        TestGame game;
        QCOMPARE(game.frame->windowTitle(), QString("Zentu  v1.0"));
        QCOMPARE(game.window->size(), QSize(396, 396));
        // Equal smallest and largest sizes leave no room to resize, so no figure for the frame's
        // own border is needed here.
        QVERIFY(game.frame->minimumSize() == game.frame->maximumSize());
        QVERIFY(!(game.frame->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(game.frame->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!game.frame->windowIcon().isNull());
    }

    // Children missing, misplaced, or with the wrong ids or corner flags.
    void childrenAtTheirPlaces()
    {
        TestGame game;
        for (int col = -1; col <= 1; ++col)
            for (int row = -1; row <= 1; ++row) {
                TClock* dial = game.Dial(col, row);
                // The tens digit carries the column and the units digit the row, each shifted to
                // 1..3: the top left dial is 711, the centre 722, the bottom right 733.
                QCOMPARE(dial->Id(), 700 + 10 * (col + 2) + (row + 2));
                // A cell is 132 pixels wide and a dial 100, which leaves 16 on each side: dials
                // start at 16, 148 and 280, and 280 + 100 + 16 gives the window's 396.
                QCOMPARE(dial->geometry(), QRect(148 + 132 * col, 148 + 132 * row, 100, 100));
                QCOMPARE(dial->IsCorner(), col != 0 && row != 0);
            }
        // Each pin is centred on a crossing of the cell edges at 132 and 264: 116 and 248 are
        // those less half of the pin's 32 pixels.
        const std::pair<int, QPoint> pins[] = {{807, {116, 116}}, {809, {248, 116}}, {801, {116, 248}}, {803, {248, 248}}};
        for (const auto& [id, place] : pins) {
            TPushrod* pin = game.window->Pin(id);
            QVERIFY(pin);
            QCOMPARE(pin->geometry(), QRect(place, QSize(32, 32)));
            QVERIFY(pin->IsUp());
        }
    }

    // The raised frame: white bars along the cell edges, grey shadows along their far sides.
    void framePixels_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QColor>("colour");
        const QColor white(255, 255, 255), grey(128, 128, 128), silver(192, 192, 192);
        QTest::newRow("top bar") << QPoint(60, 1) << white;
        QTest::newRow("left bar") << QPoint(1, 60) << white;
        QTest::newRow("bar at 132") << QPoint(60, 133) << white;
        QTest::newRow("bar at 264") << QPoint(266, 60) << white;
        QTest::newRow("bar crossing") << QPoint(133, 133) << white;
        // Shadows lie just before the edge that ends their cell: 130 is two pixels short of the
        // bar at 132, and 394 two short of the window's end at 396.
        QTest::newRow("column shadow") << QPoint(130, 60) << grey;
        QTest::newRow("row shadow") << QPoint(60, 130) << grey;
        QTest::newRow("bottom shadow") << QPoint(60, 394) << grey;
        QTest::newRow("right shadow") << QPoint(394, 60) << grey;
        QTest::newRow("bottom-right cell shadow") << QPoint(330, 394) << grey;
        // This point is on the left bar and also level with the bottom shadow; white shows that
        // the shadow stops short of the corner.
        QTest::newRow("shadow's 45-degree end") << QPoint(1, 394) << white;
        QTest::newRow("face between") << QPoint(8, 8) << silver;
        QTest::newRow("face near a pin") << QPoint(120, 8) << silver;
    }
    void framePixels()
    {
        QFETCH(QPoint, point);
        QFETCH(QColor, colour);
        TestGame game;
        QCOMPARE(QColor(game.window->Image().pixel(point)), colour);
    }

    // Tab visiting edge dials, or the pins before the corners.
    void tabOrder()
    {
        TestGame game;
        // The focus starts on the top left dial, so the list begins with the second stop and ends
        // with that dial: the eighth Tab proves that the ring closes. Corners come row by row,
        // then the pins, also row by row.
        QWidget* expected[] = {game.Dial(1, -1), game.Dial(-1, 1), game.Dial(1, 1), game.window->Pin(807),
                               game.window->Pin(809), game.window->Pin(801), game.window->Pin(803), game.Dial(-1, -1)};
        QCOMPARE(QApplication::focusWidget(), game.Dial(-1, -1));
        for (QWidget* next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    // The start of a game: scrambled without eleven o'clock, no move, Both Hands checked,
    // Restore greyed with nothing saved, the start position recorded.
    void startUpState()
    {
        TestGame game;
        QCOMPARE(game.window->State().MoveCount, int16_t(0));
        QVERIFY(!game.window->State().Solved);
        QVERIFY(GetMenuState(game.frame->Bar(), CM_BOTHHANDS) & MF_CHECKED);
        QVERIFY(!(GetMenuState(game.frame->Bar(), CM_UPPERHAND) & MF_CHECKED));
        QVERIFY(GetMenuState(game.frame->Bar(), CM_RESTORE) & MF_GRAYED);
        QVERIFY(game.window->State().ShowUpper && game.window->State().ShowLower && !game.window->State().PresetMode);
        const QByteArray ini = config_->ReadIni();
        QVERIFY(ini.contains("[temp]"));
        // The five characters of the key and its equals sign are skipped; the section header
        // cannot match, as it has no equals sign.
        const int at = ini.indexOf("temp=") + 5;
        const QByteArray position = ini.mid(at, 18);
        QCOMPARE(position.size(), 18);
        // The 18 letters are two hands for each of nine dials. A to K are only eleven letters,
        // which leaves none for eleven o'clock.
        for (char c : position) QVERIFY(c >= 'A' && c <= 'K');
        QVERIFY(game.script->Done());
    }

    // The counterpart of the greyed Restore in startUpState: a saved position already in the file
    // when the game starts makes the command available.
    void restoreEnabledWhenSaved()
    {
        config_->WriteIni("[Saved]\r\nposition=AAAAAAAAAAAAAAAAAA0\r\n");
        TestGame game;
        QVERIFY(!(GetMenuState(game.frame->Bar(), CM_RESTORE) & MF_GRAYED));
    }

    // The menu bar as the player reads it.
    void menuTexts()
    {
        TestGame game;
        QMenuBar* bar = game.frame->Bar();
        QCOMPARE(GetMenuItemCount(bar), 3);
        QCOMPARE(GetMenuString(bar, 0), QString("&Puzzle"));
        QCOMPARE(GetMenuString(GetSubMenu(bar, 0), 2), QString("&Optimal Solve...\tCtrl+O"));
        QMenu* puzzle = GetSubMenu(bar, 0);
        // The last two items are found from the end, so entries added further up do not disturb
        // them. The others are at fixed places, where a separator takes up a place too and reads
        // as an empty text.
        const int puzzleItems = GetMenuItemCount(puzzle);
        QCOMPARE(GetMenuString(puzzle, puzzleItems - 2), QString());  // separator
        QCOMPARE(GetMenuString(puzzle, puzzleItems - 1), QString("E&xit !\tAlt+F4"));
        QCOMPARE(GetMenuString(puzzle, 5), QString("New by &Par..."));
        QCOMPARE(GetMenuString(puzzle, 6), QString("&Hint\tCtrl+H"));
        QCOMPARE(GetMenuString(puzzle, 10), QString());  // separator
        QCOMPARE(GetMenuString(puzzle, 11), QString("&Undo\tCtrl+Z"));
        QCOMPARE(GetMenuString(puzzle, 12), QString("Re&do\tCtrl+Y"));
        QCOMPARE(GetMenuString(puzzle, 13), QString("Res&tart\tCtrl+T"));
        QCOMPARE(GetMenuString(GetSubMenu(bar, 1), 2), QString("&Lower Hand\tF11"));
        QCOMPARE(GetMenuString(GetSubMenu(bar, 2), 6), QString("&About..."));
    }

    // Exit closes the window, releases the help and stops the Autosolver's timer.
    void exitStopsEverything()
    {
        TestGame game;
        game.Choose(CM_AUTOSOLVE);
        // Shows that there is a timer to stop; without this the check after Exit would also pass
        // for a game that never started one.
        QVERIFY(game.window->HasTimer(1));
        QSignalSpy closed(game.frame, &TFrame::closed);
        game.Choose(CM_EXIT);
        QCOMPARE(closed.count(), 1);
        QVERIFY(!game.window->HasTimer(1));
        QVERIFY(!game.frame->isVisible());
    }

    // Every numbered resource the program loads is there, at its size.
    void resourcesExist()
    {
        for (const QString& name : PictureNames()) {
            const QImage image(":/" + name + ".png");
            QVERIFY2(!image.isNull(), qPrintable(name));
            QCOMPARE(image.size(), PictureSize(name));
        }
        QVERIFY(!LoadCursor(100).pixmap().isNull());
        QCOMPARE(LoadCursor(100).hotSpot(), QPoint(15, 15));
        for (int id : {1, 16, 17, 32, 33, 34, 35, 36, 37, 38, 39, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75,
                       76, 77, 78, 79})
            QVERIFY2(!LoadString(id, 200).isEmpty(), qPrintable(QString::number(id)));
        QVERIFY(!LoadMenuData(100).isNull());
        QVERIFY(!LoadAcceleratorData(100).isNull());
        for (const char* name : {"200", "201", "202", "About", "32517"})
            QVERIFY2(TDialogTemplate::Load(name).has_value(), name);
    }

private:
    std::unique_ptr<FreshConfig> config_;
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
