// The keypad accelerators with key events shaped as each platform's Qt plugin makes them,
// posted to the game through its event loop: the X11 and Windows plugins mark keypad keys
// with the keypad modifier, the Wayland plugin only gives the keypad's key symbol.
#include "test_support.h"

#include "platform/accelerators.h"
#include "platform/resources.h"

#include <map>

namespace {
// A key as a platform plugin delivers it: Qt key, modifiers, native scan code and virtual key.
struct PlatformKey {
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode;
    quint32 virtualKey;
    QString text;
};

// Presses and releases the key on the focused control, through the event queue.
void PostKey(const PlatformKey& k)
{
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(target, new QKeyEvent(type, k.key, k.modifiers, k.scanCode, k.virtualKey, 0, k.text));
    QTest::qWait(0);
    QCoreApplication::processEvents();
}

// What the game did: a wheel turn, a pin flip, a view change, or nothing.
QString Effect(TestGame& game, int movesBefore, int topLeftBefore, int topRightBefore, bool pinBefore)
{
    QStringList effects;
    if (game.window->State().MoveCount != movesBefore) effects << QString("%1 move").arg(game.window->State().MoveCount - movesBefore);
    const int topLeft = (game.Dial(-1, -1)->GetHand(1) - topLeftBefore + 12) % 12;
    const int topRight = (game.Dial(1, -1)->GetHand(1) - topRightBefore + 12) % 12;
    if (topLeft) effects << QString("top-left +%1").arg(topLeft);
    if (topRight) effects << QString("top-right +%1").arg(topRight);
    if (game.window->Pin(807)->IsUp() != pinBefore) effects << "top-left pin flipped";
    if (GetMenuState(game.frame->Bar(), CM_UPPERHAND) & MF_CHECKED) effects << "upper hands";
    return effects.isEmpty() ? "nothing" : effects.join(", ");
}
}  // namespace

Q_DECLARE_METATYPE(PlatformKey)

class TestKeypad : public QObject {
    Q_OBJECT
private slots:
    void init() { config_ = std::make_unique<FreshConfig>(); }
    void cleanup() { config_.reset(); }

    void keys_data()
    {
        QTest::addColumn<PlatformKey>("key");
        QTest::addColumn<QString>("effect");
        constexpr quint32 KP7 = 79, KP9 = 81, KP4 = 83, Main7 = 16;  // X keycodes (evdev + 8)
        const auto ctrl = Qt::ControlModifier, alt = Qt::AltModifier, none = Qt::NoModifier;
        const auto keypad = Qt::KeypadModifier;
        QTest::newRow("x11 Ctrl+keypad 7") << PlatformKey{Qt::Key_7, ctrl | keypad, KP7, 0xffb7, "7"} << "1 move, top-left +1";
        QTest::newRow("wayland Ctrl+keypad 7") << PlatformKey{Qt::Key_7, ctrl, KP7, 0xffb7, "7"} << "1 move, top-left +1";
        QTest::newRow("wayland Alt+keypad 9") << PlatformKey{Qt::Key_9, alt, KP9, 0xffb9, "9"} << "1 move, top-right +11";
        QTest::newRow("wayland keypad 7") << PlatformKey{Qt::Key_7, none, KP7, 0xffb7, "7"} << "top-left pin flipped";
        QTest::newRow("wayland keypad 4") << PlatformKey{Qt::Key_4, none, KP4, 0xffb4, "4"} << "upper hands";
        QTest::newRow("windows Ctrl+keypad 7") << PlatformKey{Qt::Key_7, ctrl | keypad, 0x47, 0x67, "7"} << "1 move, top-left +1";
        // Without Num Lock the keypad sends its cursor keys, which name no command.
        QTest::newRow("wayland keypad Home") << PlatformKey{Qt::Key_Home, none, KP7, 0xff95, ""} << "nothing";
        QTest::newRow("wayland Ctrl+7 on the main keys") << PlatformKey{Qt::Key_7, ctrl, Main7, 0x37, "7"} << "nothing";
        QTest::newRow("x11 7 on the main keys") << PlatformKey{Qt::Key_7, none, Main7, 0x37, "7"} << "nothing";
    }
    void keys()
    {
        QFETCH(PlatformKey, key);
        QFETCH(QString, effect);
        TestGame game;
        game.SetAllHands(3);
        game.Model().SetPins({true, false, false, false});  // a turn moves only its own corner of the two watched
        game.Dial(-1, -1)->setFocus();
        QTest::qWait(0);
        const int moves = game.window->State().MoveCount, topLeft = game.Dial(-1, -1)->GetHand(1), topRight = game.Dial(1, -1)->GetHand(1);
        const bool pin = game.window->Pin(807)->IsUp();
        PostKey(key);
        QCOMPARE(Effect(game, moves, topLeft, topRight, pin), effect);
    }

    // Guards every keypad command against a wrong corner or direction: each wheel key is pressed
    // with its own pin up and the other three down, so that it turns its own corner dial alone,
    // and each pin key flips its own pin alone. The expected effects are written out here, not
    // taken from the game's table.
    void everyKeypadCommand_data()
    {
        QTest::addColumn<int>("digit");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("effect");
        const int ctrl = Qt::ControlModifier, alt = Qt::AltModifier, none = 0;
        QTest::newRow("Ctrl+7") << 7 << ctrl << "1 move, top-left +1";
        QTest::newRow("Ctrl+9") << 9 << ctrl << "1 move, top-right +1";
        QTest::newRow("Ctrl+1") << 1 << ctrl << "1 move, bottom-left +1";
        QTest::newRow("Ctrl+3") << 3 << ctrl << "1 move, bottom-right +1";
        QTest::newRow("Alt+7") << 7 << alt << "1 move, top-left +11";
        QTest::newRow("Alt+9") << 9 << alt << "1 move, top-right +11";
        QTest::newRow("Alt+1") << 1 << alt << "1 move, bottom-left +11";
        QTest::newRow("Alt+3") << 3 << alt << "1 move, bottom-right +11";
        QTest::newRow("7") << 7 << none << "pins top-left";
        QTest::newRow("9") << 9 << none << "pins top-right";
        QTest::newRow("1") << 1 << none << "pins bottom-left";
        QTest::newRow("3") << 3 << none << "pins bottom-right";
    }
    void everyKeypadCommand()
    {
        QFETCH(int, digit);
        QFETCH(int, modifiers);
        QFETCH(QString, effect);
        struct Corner {
            int digit;
            int col;
            int row;
            int pin;
            const char* name;
        };
        const Corner corners[] = {{7, -1, -1, 807, "top-left"}, {9, 1, -1, 809, "top-right"},
                                  {1, -1, 1, 801, "bottom-left"}, {3, 1, 1, 803, "bottom-right"}};
        TestGame game;
        game.SetAllHands(3);
        game.Dial(-1, -1)->setFocus();
        QTest::qWait(0);
        const auto press = [&](int d, Qt::KeyboardModifiers m) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_0 + d), m | Qt::KeypadModifier);
        };
        for (const Corner& c : corners)
            if (c.digit != digit) press(c.digit, Qt::NoModifier);  // the other three pins down
        const int moves = game.window->State().MoveCount;
        std::map<int, bool> pinsBefore;
        for (const Corner& c : corners) pinsBefore[c.pin] = game.window->Pin(c.pin)->IsUp();

        press(digit, Qt::KeyboardModifiers(modifiers));

        QStringList effects;
        if (game.window->State().MoveCount != moves) effects << QString("%1 move").arg(game.window->State().MoveCount - moves);
        for (const Corner& c : corners)
            if (const int turned = (game.Dial(c.col, c.row)->GetHand(1) - 3 + 12) % 12)
                effects << QString("%1 +%2").arg(c.name).arg(turned);
        QStringList flipped;
        for (const Corner& c : corners)
            if (game.window->Pin(c.pin)->IsUp() != pinsBefore[c.pin]) flipped << c.name;
        if (!flipped.isEmpty()) effects << "pins " + flipped.join(" ");
        QCOMPARE(effects.join(", "), effect);
    }

    // Guards the accelerator table against a keypad entry naming another command than the
    // game's table gives that digit and action.
    void acceleratorsNameTheKeypadCommands()
    {
        const TAcceleratorTable table = TAcceleratorTable::FromData(LoadAcceleratorData(100));
        int keypadEntries = 0;
        for (const TAccelerator& entry : table.Entries()) {
            const int digit = entry.key - Qt::Key_0;
            if (!entry.keypad || (digit != 1 && digit != 3 && digit != 7 && digit != 9)) continue;
            ++keypadEntries;
            const int col = digit == 7 || digit == 1 ? -1 : 1, row = digit >= 7 ? -1 : 1;
            const KeypadAction action = entry.ctrl ? KeypadAction::Clockwise
                                        : entry.alt ? KeypadAction::CounterClockwise
                                                    : KeypadAction::FlipPin;
            const std::optional<KeypadCommand> command = FindKeypadCommand(entry.command);
            QVERIFY(command);
            QCOMPARE(int(command->action), int(action));
            QCOMPARE(command->col, col);
            QCOMPARE(command->row, row);
        }
        QCOMPARE(keypadEntries, 12);
    }

private:
    std::unique_ptr<FreshConfig> config_;
};

QTEST_MAIN(TestKeypad)
#include "test_keypad.moc"
