// What a screen reader sees: the thirteen controls with their names and what they show,
// and the tool windows' buttons by name.
#include "test_support.h"

#include "controls/accessibility.h"
#include "dialogs/preset_dialog.h"
#include "dialogs/solver_dialog.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMenuBar>
#include <climits>

namespace {
// Appends the node before its children, depth first, so the list keeps the order in which the tree
// presents them. A child may be null and is passed over, which also covers a widget without an
// interface.
void Collect(QAccessibleInterface* node, QList<QAccessibleInterface*>& out)
{
    if (!node) return;
    out << node;
    for (int i = 0; i < node->childCount(); ++i) Collect(node->child(i), out);
}

// The names come in tree order, not sorted, so a test comparing the whole list checks the reading
// order along with the names.
QStringList NamesWithRole(QWidget* top, QAccessible::Role role)
{
    QList<QAccessibleInterface*> nodes;
    Collect(QAccessible::queryAccessibleInterface(top), nodes);
    QStringList names;
    for (QAccessibleInterface* n : nodes)
        if (n->role() == role) names << n->text(QAccessible::Name);
    return names;
}
}  // namespace

// Each test builds its own TestGame as a local, so the game is gone before cleanup removes the
// settings folder it ran with.
class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around each test function, and around each row of a
    // data-driven one, so settings saved by one cannot reach the next.
    void init() { config_ = std::make_unique<FreshConfig>(); }
    void cleanup() { config_.reset(); }

    void thirteenControls()
    {
        TestGame game;
        // Row by row from the top, left to right. An extra, missing or reordered dial fails the
        // comparison as much as a wrong name.
        QCOMPARE(NamesWithRole(game.frame, QAccessible::Dial),
                 QStringList({"Top-left dial", "Top-centre dial", "Top-right dial", "Middle-left dial", "Centre dial",
                              "Middle-right dial", "Bottom-left dial", "Bottom-centre dial", "Bottom-right dial"}));
        QCOMPARE(NamesWithRole(game.frame, QAccessible::CheckBox),
                 QStringList({"Top-left pin", "Top-right pin", "Bottom-left pin", "Bottom-right pin"}));
    }

    // Descriptions follow the hands and the pins.
    void descriptions()
    {
        TestGame game;
        // A corner's hands agree, so its description tells a single hour; the centre gets two
        // different hours to show that both are told.
        game.Dial(-1, -1)->SetHands(0, 0);
        game.Dial(0, 0)->SetHands(3, 9);
        auto* corner = QAccessible::queryAccessibleInterface(game.Dial(-1, -1));
        auto* centre = QAccessible::queryAccessibleInterface(game.Dial(0, 0));
        QCOMPARE(corner->text(QAccessible::Description), QString("twelve o'clock"));
        QCOMPARE(centre->text(QAccessible::Description), QString("upper hand three o'clock, lower hand nine o'clock"));
        TPushrod* pin = game.window->Pin(809);
        auto* pinNode = QAccessible::queryAccessibleInterface(pin);
        QCOMPARE(pinNode->text(QAccessible::Description), QString("up"));
        QVERIFY(pinNode->state().checked);
        // The interface fetched before the flip is asked again, so its answers must come from the
        // pin's present state, not from what it was at the first query.
        pin->Flip();
        QCOMPARE(pinNode->text(QAccessible::Description), QString("down"));
        QVERIFY(!pinNode->state().checked);
        // Takes the top-left dial from hour 0 to hour 1, again read through the interface obtained
        // earlier.
        game.window->TurnWheel(16, 16, 1);
        QCOMPARE(corner->text(QAccessible::Description), QString("one o'clock"));
    }

    void toolButtonNames()
    {
        TestGame game;
        game.Choose(CM_AUTOSOLVE);
        game.Choose(CM_PRESET);
        QStringList names;
        // A control id the dialog does not have gives null and is skipped. The expected names
        // therefore run dialog by dialog, and within each in the order of the ids listed here.
        for (TDialog* dialog : std::initializer_list<TDialog*>{game.window->SolverDialog(), game.window->PresetDialog()})
            for (int id : {503, 504, 505, 998, 2, 1, 3, 400})
                if (QWidget* button = dialog->Control(id)) names << button->accessibleName();
        QCOMPARE(names, QStringList({"Go", "Stop", "Step", "Help", "Cancel", "Help", "OK", "Abort", "Set both hands"}));
    }

    // Offsets from the bus may be anything: every query of a text field answers from the text
    // itself, and none overflows (the sanitizer build aborts on any that does).
    void textQueriesClampOffsets()
    {
        TestGame game;
        QLineEdit field("Ann Lee");
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&field)->textInterface();
        QVERIFY(text);
        // Both ends of the int range, plus values on either side of the valid offsets: the text
        // has 7 characters, so 7 is its end and 8 the first offset beyond it.
        const int extremes[] = {INT_MIN, INT_MIN + 1, -3, -2, -1, 0, 7, 8, INT_MAX - 1, INT_MAX};
        const QAccessible::TextBoundaryType boundaries[] = {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                                            QAccessible::SentenceBoundary, QAccessible::LineBoundary,
                                                            QAccessible::NoBoundary};
        for (int a : extremes) {
            for (int b : extremes) {
                const QString piece = text->text(a, b);
                // An empty piece counts as contained, so a reversed or outlying range may answer
                // with nothing, but never with characters the field does not hold.
                QVERIFY2(QString("Ann Lee").contains(piece), qPrintable(QString("%1 %2").arg(a).arg(b)));
                // Nothing is compared after these two calls; they only have to get through extreme
                // offsets without overflowing.
                text->setSelection(0, a, b);
                text->addSelection(a, b);
            }
            for (QAccessible::TextBoundaryType boundary : boundaries) {
                int start = 0, end = 0;
                // The three queries share one signature, so member pointers let the same check run
                // on each of them.
                for (auto query : {&QAccessibleTextInterface::textAtOffset, &QAccessibleTextInterface::textBeforeOffset,
                                   &QAccessibleTextInterface::textAfterOffset}) {
                    const QString piece = (text->*query)(a, boundary, &start, &end);
                    // Either no piece was found, told by start -1 and an empty text, or start and
                    // end mark an ordered range within 0..7.
                    QVERIFY(start == -1 ? piece.isEmpty() : (0 <= start && start <= end && end <= 7));
                }
            }
            text->setCursorPosition(a);
            QVERIFY(0 <= text->cursorPosition() && text->cursorPosition() <= 7);
            text->scrollToSubstring(a, a);
            text->characterRect(a);
            text->offsetAtPoint(QPoint(a, a));
            text->offsetAtPoint(QPoint(a, -a - 1));
        }
        QCOMPARE(text->text(INT_MIN, INT_MAX), QString("Ann Lee"));
        // An end of -1 stands for the end of the text, so from offset 2 this reads "n Lee".
        QCOMPARE(text->text(2, -1), QString("n Lee"));
    }

    // A word is read with the spaces after it, up to the next word, as readers step over words.
    void wordsReachTheNextWord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("word");
        QTest::newRow("first word") << "Ann Lee" << 0 << "Ann ";
        QTest::newRow("its space") << "Ann Lee" << 3 << "Ann ";
        QTest::newRow("last word") << "Ann Lee" << 4 << "Lee";
        // Offset 7 lies just past the last letter and still answers with the last word, not with
        // nothing.
        QTest::newRow("the end") << "Ann Lee" << 7 << "Lee";
        // Spaces with no word before them form a piece of their own.
        QTest::newRow("leading spaces") << "  Ann" << 0 << "  ";
        QTest::newRow("two spaces") << "Ann  Lee" << 1 << "Ann  ";
    }
    void wordsReachTheNextWord()
    {
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(QString, word);
        TestGame game;
        QLineEdit field(text);
        int start = 0, end = 0;
        // Only the text is compared here; start and end are there because the query needs
        // somewhere to write them.
        QCOMPARE(QAccessible::queryAccessibleInterface(&field)->textInterface()->textAtOffset(
                     offset, QAccessible::WordBoundary, &start, &end),
                 word);
    }

    // A menu item tells its key as readers parse it: the mnemonic, the path, the accelerator.
    void menuKeyBindings()
    {
        TestGame game;
        QStringList bindings;
        const QList<QAction*> menus = game.window->MenuBar()->actions();
        for (QAction* menu : menus)
            for (QAction* item : menu->menu()->actions()) {
                QAccessibleInterface* node = QAccessible::queryAccessibleInterface(item);
                // Items without an action interface have no keys to tell and are left out.
                if (!node || !node->actionInterface()) continue;
                const QStringList keys = node->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction());
                if (!keys.isEmpty()) bindings << keys.join(';');
            }
        // The path in the middle is empty, hence the two semicolons in a row. On failure the
        // message lists every binding found.
        QVERIFY2(bindings.contains("n;;<Control>n"), qPrintable(bindings.join(" | ")));
        QVERIFY2(bindings.contains("x;;<Alt>F4"), qPrintable(bindings.join(" | ")));
        QVERIFY2(bindings.contains("b;;F9"), qPrintable(bindings.join(" | ")));
    }

    // The keyboard's way to a control's view popup: the Menu key and Shift+F10 on a focused dial or pin.
    void popupKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("onPin");
        QTest::newRow("Menu on a dial") << int(Qt::Key_Menu) << int(Qt::NoModifier) << false;
        QTest::newRow("Shift+F10 on a dial") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << false;
        QTest::newRow("Menu on a pin") << int(Qt::Key_Menu) << int(Qt::NoModifier) << true;
    }
    void popupKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, onPin);
        TestGame game;
        QWidget* control = onPin ? static_cast<QWidget*>(game.window->Pin(807)) : game.Dial(1, -1);
        control->setFocus(Qt::TabFocusReason);
        // Focus may arrive only once events have been processed, so the test waits for it before
        // pressing the key.
        QTRY_VERIFY(control->hasFocus());
        QStringList items;
        // Must be queued before the key press, because the popup is answered while the press is
        // being handled; the names are gathered there, while the request's menu is at hand.
        game.script->Then([&items](const ModalRequest& r) {
            for (QAction* action : r.menu->actions())
                items << QAccessible::queryAccessibleInterface(action)->text(QAccessible::Name);
            return 0;
        });
        QTest::keyClick(control, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // One list serves all rows: dials and pins offer the same popup, whichever key opens it.
        QCOMPARE(items, QStringList({"Help", "", "Both Hands", "Upper Hand", "Lower Hand"}));
        QVERIFY(game.script->Done());
    }

    // The second argument is the column and the third the row, as 1, -1 for top-right shows. The
    // last case checks the singular "1 dial".
    void moveText()
    {
        QCOMPARE(MoveText(5, -1, -1, 3), QString("move 5, top-left wheel, 3 dials turned"));
        QCOMPARE(MoveText(12, 1, 1, 9), QString("move 12, bottom-right wheel, 9 dials turned"));
        QCOMPARE(MoveText(1, 1, -1, 1), QString("move 1, top-right wheel, 1 dial turned"));
    }

private:
    std::unique_ptr<FreshConfig> config_;
};

// Creates the application object that widgets need and runs the tests. The moc include after it is
// required because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
