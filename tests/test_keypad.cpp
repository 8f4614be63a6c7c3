// The keypad accelerators with key events shaped as each platform's Qt plugin makes them,
// posted to the game through its event loop: the X11 and Windows plugins mark keypad keys
// with the keypad modifier, the Wayland plugin only gives the keypad's key symbol.
#include "test_support.h"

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
QString Effect(Game& game, int movesBefore, int topLeftBefore, int topRightBefore, bool pinBefore)
{
    QStringList effects;
    if (game.window->State.MoveCount != movesBefore) effects << QString("%1 move").arg(game.window->State.MoveCount - movesBefore);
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
        Game game;
        game.SetAllHands(3);
        game.window->SetPins(true, false, false, false);  // a turn moves only its own corner of the two watched
        game.Dial(-1, -1)->setFocus();
        QTest::qWait(0);
        const int moves = game.window->State.MoveCount, topLeft = game.Dial(-1, -1)->GetHand(1), topRight = game.Dial(1, -1)->GetHand(1);
        const bool pin = game.window->Pin(807)->IsUp();
        PostKey(key);
        QCOMPARE(Effect(game, moves, topLeft, topRight, pin), effect);
    }

private:
    std::unique_ptr<FreshConfig> config_;
};

QTEST_MAIN(TestKeypad)
#include "test_keypad.moc"
