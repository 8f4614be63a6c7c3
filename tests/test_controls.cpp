// The dials and pins under real mouse and key events: drags, clicks, keys, cursors and the
// pictures they show.
#include "test_support.h"

#include "controls/hand_pictures.h"

#include <QAccessible>
#include <QLineF>
#include <QPolygonF>
#include <algorithm>

using zentu::DialHands;
using zentu::DialIndex;
using zentu::PinStates;
using zentu::TopLeftPinId;

namespace {
QPoint MarkAt(int hour)
{
    const DialPoint p = MarkPoint(hour);
    return {p.x, p.y};
}

// Which face picture a dial shows, judged on its lower half (the hands must point up).
int FaceShown(TestGame& game, TClock* dial)
{
    const QImage& image = dial->Image();
    for (int face : {1010, 1011, 1012}) {
        const QImage picture = game.window->SharedBitmap(face).convertToFormat(QImage::Format_RGB32);
        if (image.copy(0, 60, 100, 40) == picture.copy(0, 60, 100, 40)) return face;
    }
    return 0;
}

void Press(QWidget* w, QPoint p) { QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, p); }
void Move(QWidget* w, QPoint p) { QTest::mouseMove(w, p); }
void Release(QWidget* w, QPoint p) { QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, p); }

void SendMouse(QWidget* w, QEvent::Type type, QPoint p)
{
    QMouseEvent event(type, p, w->mapToGlobal(p), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Distance from a point to a polygon's area (0 inside).
qreal DistanceToPolygon(QPointF p, const QPolygonF& polygon)
{
    if (polygon.containsPoint(p, Qt::OddEvenFill)) return 0;
    qreal nearest = 1e9;
    for (int i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()], ab = b - a;
        const qreal t = std::clamp(QPointF::dotProduct(p - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
        nearest = std::min(nearest, QLineF(p, a + t * ab).length());
    }
    return nearest;
}

QPolygonF HandArea(int hand, int hour, int offset)
{
    QPolygonF polygon;
    for (const DialPoint& p : HandPoints(hand, hour)) polygon << QPointF(p.x + offset, p.y + offset);
    return polygon;
}

void SendKey(QWidget* w, QEvent::Type type, int key, bool autoRepeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(w, &event);
}

// The main window, counting what the pins and dials ask of it before the game does it.
class WatchedWindow : public TPuzzleWindow {
public:
    using TPuzzleWindow::TPuzzleWindow;
    void FlipPin(int col, int row) override
    {
        flips.append({col, row});
        TPuzzleWindow::FlipPin(col, row);
    }
    void PresetHands(int col, int row, DialHands hands) override
    {
        ++presets;
        TPuzzleWindow::PresetHands(col, row, hands);
    }
    QList<QPoint> flips;
    int presets = 0;
};

class WatchedApp : public TPuzzleApp {
protected:
    void InitMainWindow() override { SetMainWindow(new WatchedWindow("Zentu")); }
};
}  // namespace

class TestControls : public QObject {
    Q_OBJECT
private slots:
    void init() { config_ = std::make_unique<FreshConfig>(); }
    void cleanup() { config_.reset(); }

    // Drags on corner dial 711 (both hands at twelve, all pins up): which releases turn the wheel.
    void cornerDrag_data()
    {
        QTest::addColumn<int>("startHour");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QList<QPoint>>("moves");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<int>("endHour");
        QTest::addColumn<int>("moveCount");
        const QPoint hand(50, 30);
        QTest::newRow("to three o'clock") << 0 << hand << QList<QPoint>{MarkAt(3)} << MarkAt(3) << 3 << 1;
        QTest::newRow("released in place") << 0 << hand << QList<QPoint>{} << hand << 0 << 0;
        QTest::newRow("dragged back to the hand") << 0 << hand << QList<QPoint>{MarkAt(3), hand} << hand << 0 << 0;
        QTest::newRow("released outside the dial disc") << 0 << hand << QList<QPoint>{MarkAt(3), {98, 98}}
                                                        << QPoint(98, 98) << 0 << 0;
        QTest::newRow("released outside the window") << 0 << hand << QList<QPoint>{MarkAt(3), {150, 50}}
                                                     << QPoint(150, 50) << 0 << 0;
        QTest::newRow("click on the nine o'clock mark") << 3 << MarkAt(9) << QList<QPoint>{} << MarkAt(9) << 9 << 1;
        QTest::newRow("one to eleven is ten hours") << 1 << QPoint(55, 35) << QList<QPoint>{MarkAt(11)}
                                                   << MarkAt(11) << 11 << 1;
    }
    void cornerDrag()
    {
        QFETCH(int, startHour);
        QFETCH(QPoint, press);
        QFETCH(QList<QPoint>, moves);
        QFETCH(QPoint, release);
        QFETCH(int, endHour);
        QFETCH(int, moveCount);
        TestGame game;
        game.SetAllHands(int16_t(startHour));
        TClock* dial = game.Dial(-1, -1);
        Press(dial, press);
        for (const QPoint& p : moves) Move(dial, p);
        Release(dial, release);
        QCOMPARE(int(dial->GetHand(1)), endHour);
        QCOMPARE(int(game.window->State().MoveCount), moveCount);
        // All pins up: every other corner turned with it, the edges by their upper hands only.
        QCOMPARE(int(game.Dial(1, 1)->GetHand(1)), endHour);
        QCOMPARE(int(game.Dial(0, -1)->GetHand(2)), startHour);
        QVERIFY(!dial->IsTracking());
    }

    // A click in the ring chooses an hour without lifting the hands.
    void ringClickDoesNotLift()
    {
        TestGame game;
        TClock* dial = game.Dial(-1, -1);
        Press(dial, MarkAt(9));
        QVERIFY(!dial->IsGrabbed());
        QCOMPARE(int(dial->CurrentMarkHour()), 9);
        // The highlighted mark shows as a cyan dot pressed in: dark above, light below.
        const QImage& image = dial->Image();
        const QPoint dot(MarkPictureOrigin(9).x + 2, MarkPictureOrigin(9).y + 2);
        QCOMPARE(QColor(image.pixel(dot)), QColor(0, 255, 255));
        QCOMPARE(QColor(image.pixel(dot - QPoint(0, 2))), QColor(128, 128, 128));
        QCOMPARE(QColor(image.pixel(dot + QPoint(0, 2))), QColor(255, 255, 255));
        Release(dial, MarkAt(9));
    }

    // Moving between the disc and the ring lifts and drops the hands, with the faces and cursors to match.
    void liftAndDrop()
    {
        TestGame game;
        game.SetAllHands(0);
        TClock* dial = game.Dial(-1, -1);
        Press(dial, {50, 30});
        QVERIFY(dial->IsGrabbed());
        QCOMPARE(FaceShown(game, dial), 1011);
        QCOMPARE(dial->cursor().shape(), Qt::SizeHorCursor);
        Move(dial, {50, 6});  // ring, twelve o'clock
        QVERIFY(!dial->IsGrabbed());
        QCOMPARE(FaceShown(game, dial), 1010);
        QCOMPARE(dial->cursor().shape(), Qt::ArrowCursor);
        Move(dial, {65, 35});  // back into the disc, towards half past one
        QVERIFY(dial->IsGrabbed());
        QCOMPARE(FaceShown(game, dial), 1011);
        QCOMPARE(dial->cursor().shape(), Qt::SizeFDiagCursor);
        Release(dial, {65, 35});
        QCOMPARE(FaceShown(game, dial), 1010);
    }

    // Outside preset mode an edge dial refuses drags: no-entry cursor, focus stays, nothing changes.
    void edgeDialRefuses()
    {
        TestGame game;
        TClock* edge = game.Dial(0, -1);
        const int16_t upper = edge->GetHand(1), lower = edge->GetHand(2);
        Press(edge, {50, 30});
        QCOMPARE(edge->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(QApplication::focusWidget(), game.Dial(-1, -1));
        Move(edge, {120, 30});
        QCOMPARE(edge->cursor().shape(), Qt::ArrowCursor);
        Release(edge, MarkAt(3));
        QCOMPARE(edge->GetHand(1), upper);
        QCOMPARE(edge->GetHand(2), lower);
        QCOMPARE(int(game.window->State().MoveCount), 0);
    }

    // In preset mode a drag sets the shown hands directly and counts no move.
    void presetDrag_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<int>("upper");
        QTest::addColumn<int>("lower");
        QTest::newRow("lower only, to five") << int(CM_LOWERHAND) << MarkAt(5) << 4 << 5;
        QTest::newRow("upper only, to five") << int(CM_UPPERHAND) << MarkAt(5) << 5 << 9;
        QTest::newRow("both, released outside") << int(CM_BOTHHANDS) << QPoint(140, 28) << 2 << 2;
    }
    void presetDrag()
    {
        QFETCH(int, view);
        QFETCH(QPoint, release);
        QFETCH(int, upper);
        QFETCH(int, lower);
        TestGame game;
        TClock* centre = game.Dial(0, 0);
        centre->SetHands(4, 9);
        game.Choose(view);
        game.Model().BeginPreset();
        Press(centre, {50, 35});
        const QPoint target = view == CM_BOTHHANDS ? MarkAt(2) : MarkAt(5);
        Move(centre, target);
        Release(centre, release);
        QCOMPARE(int(centre->GetHand(1)), upper);
        QCOMPARE(int(centre->GetHand(2)), lower);
        QCOMPARE(int(game.window->State().MoveCount), 0);
    }

    // Arrows choose, Enter and Space turn, each on the key's release.
    void dialKeys_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("endHour");
        QTest::addColumn<int>("moveCount");
        QTest::newRow("right right enter") << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Return} << 4 << 1;
        QTest::newRow("up enter") << QList<int>{Qt::Key_Up, Qt::Key_Enter} << 3 << 1;
        QTest::newRow("left left enter") << QList<int>{Qt::Key_Left, Qt::Key_Down, Qt::Key_Return} << 0 << 1;
        QTest::newRow("space") << QList<int>{Qt::Key_Space} << 3 << 1;
        QTest::newRow("space space") << QList<int>{Qt::Key_Space, Qt::Key_Space} << 4 << 2;
        QTest::newRow("enter alone") << QList<int>{Qt::Key_Return} << 2 << 0;
        QTest::newRow("other key") << QList<int>{Qt::Key_A} << 2 << 0;
    }
    void dialKeys()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, endHour);
        QFETCH(int, moveCount);
        TestGame game;
        game.SetAllHands(2);
        TClock* dial = game.Dial(1, 1);
        dial->setFocus();
        QTest::qWait(0);
        QCOMPARE(int(dial->CurrentMarkHour()), 2);
        for (int key : keys) QTest::keyClick(dial, Qt::Key(key));
        QCOMPARE(int(dial->GetHand(1)), endHour);
        QCOMPARE(int(game.window->State().MoveCount), moveCount);
    }

    void shiftSpaceTurnsBack()
    {
        TestGame game;
        game.SetAllHands(0);
        TClock* dial = game.Dial(-1, -1);
        game.Refocus(dial);
        QTest::keyClick(dial, Qt::Key_Left);
        QCOMPARE(int(dial->CurrentMarkHour()), 11);
        QTest::keyClick(dial, Qt::Key_Space, Qt::ShiftModifier);
        QCOMPARE(int(dial->GetHand(1)), 10);
        QCOMPARE(int(game.window->State().MoveCount), 1);
    }

    // A held key acts once, on its release.
    void heldKeyActsOnce()
    {
        TestGame game;
        game.SetAllHands(0);
        TClock* dial = game.Dial(-1, -1);
        game.Refocus(dial);
        SendKey(dial, QEvent::KeyPress, Qt::Key_Space);
        for (int i = 0; i < 5; ++i) {
            SendKey(dial, QEvent::KeyRelease, Qt::Key_Space, true);
            SendKey(dial, QEvent::KeyPress, Qt::Key_Space, true);
        }
        QCOMPARE(int(game.window->State().MoveCount), 0);
        SendKey(dial, QEvent::KeyRelease, Qt::Key_Space);
        QCOMPARE(int(game.window->State().MoveCount), 1);
        QCOMPARE(int(dial->GetHand(1)), 1);
    }

    // Enter and Space on a focused edge dial do nothing (it has no wheel).
    void edgeDialKeysDoNothing()
    {
        TestGame game;
        game.SetAllHands(0);
        TClock* edge = game.Dial(0, 1);
        edge->setFocus();
        QTest::qWait(0);
        QTest::keyClick(edge, Qt::Key_Space);
        QTest::keyClick(edge, Qt::Key_Right);
        QTest::keyClick(edge, Qt::Key_Return);
        QCOMPARE(game.HandSum(), 0);
        QCOMPARE(int(game.window->State().MoveCount), 0);
    }

    // The second press of a double click is not a press for a dial.
    void doubleClickIsOneClick()
    {
        TestGame game;
        game.SetAllHands(0);
        TClock* dial = game.Dial(-1, -1);
        const QPoint mark = MarkAt(3);
        SendMouse(dial, QEvent::MouseButtonPress, mark);
        SendMouse(dial, QEvent::MouseButtonRelease, mark);
        SendMouse(dial, QEvent::MouseButtonDblClick, mark);
        SendMouse(dial, QEvent::MouseButtonRelease, mark);
        QCOMPARE(int(game.window->State().MoveCount), 1);
        QCOMPARE(int(dial->GetHand(1)), 3);
    }

    // Right clicks open the view menu at the click's place in the main window.
    void rightClicksOpenViewMenu_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<QPoint>("client");
        QTest::newRow("dial 731") << 731 << QPoint(10, 20) << QPoint(290, 36);
        QTest::newRow("pin 807") << 807 << QPoint(10, 10) << QPoint(126, 126);
    }
    void rightClicksOpenViewMenu()
    {
        QFETCH(int, id);
        QFETCH(QPoint, click);
        QFETCH(QPoint, client);
        TestGame game;
        QWidget* control = game.window->ChildWithId(id);
        QPoint at;
        QStringList items;
        game.script->Then([&](const ModalRequest& r) {
            at = r.screenPos;
            for (QAction* a : r.menu->actions()) items << (a->isSeparator() ? "-" : QString::number(CommandOf(a)));
            return 0;
        });
        QTest::mouseClick(control, Qt::RightButton, Qt::NoModifier, click);
        QCOMPARE(at, game.window->mapToGlobal(client));
        QCOMPARE(items, QStringList({"906", "-", "201", "202", "203"}));
    }

    // The right button during a drag opens the view popup, which takes the left release: the
    // drag ends at once, nothing moves, and the control shows its real state again.
    void rightButtonEndsDrag()
    {
        TestGame game;
        game.SetAllHands(0);
        TClock* dial = game.Dial(-1, -1);
        TPushrod* pin = game.window->Pin(807);
        game.Refocus(dial);
        const QImage dialBefore = dial->Image().copy();
        Press(dial, {50, 30});
        Move(dial, MarkAt(3));
        game.script->ThenReply(0);
        QTest::mousePress(dial, Qt::RightButton, Qt::NoModifier, MarkAt(3));
        QVERIFY(!dial->IsTracking());
        QCOMPARE(dial->Image(), dialBefore);
        QCOMPARE(dial->cursor().shape(), Qt::ArrowCursor);
        QTest::mouseRelease(game.window, Qt::LeftButton, Qt::NoModifier, {5, 5});  // to the popup, really
        QTest::mouseRelease(dial, Qt::RightButton, Qt::NoModifier, MarkAt(3));
        QTest::keyClick(dial, Qt::Key_Return);  // no given-up hour is left to turn to
        QCOMPARE(int(game.window->State().MoveCount), 0);
        // The next click acts as a click, at its own place.
        Press(dial, MarkAt(9));
        Release(dial, MarkAt(9));
        QCOMPARE(int(dial->GetHand(1)), 9);
        QCOMPARE(int(game.window->State().MoveCount), 1);

        Press(pin, {15, 15});
        game.script->ThenReply(0);
        QTest::mousePress(pin, Qt::RightButton, Qt::NoModifier, {15, 15});
        QVERIFY(!pin->IsTracking());
        QCOMPARE(pin->Image(), game.window->SharedBitmap(1130).convertToFormat(QImage::Format_RGB32));
        QTest::mouseRelease(game.window, Qt::LeftButton, Qt::NoModifier, {5, 5});
        QTest::mouseRelease(pin, Qt::RightButton, Qt::NoModifier, {15, 15});
        QVERIFY(pin->IsUp());
        QVERIFY(game.script->Done());
    }

    // Pin clicks: both press and release in the press area flip it, the knob following the pointer.
    void pinClick_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QList<QPoint>>("moves");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<bool>("shownAfterPress");
        QTest::addColumn<bool>("shownBeforeRelease");
        QTest::addColumn<bool>("upAfter");
        QTest::newRow("centre") << QPoint(15, 15) << QList<QPoint>{} << QPoint(15, 15) << false << false << false;
        QTest::newRow("distance 11") << QPoint(15, 26) << QList<QPoint>{} << QPoint(15, 26) << false << false << false;
        QTest::newRow("distance 12") << QPoint(15, 27) << QList<QPoint>{} << QPoint(15, 27) << true << true << true;
        QTest::newRow("out to a corner and back") << QPoint(15, 15) << QList<QPoint>{{1, 1}, {16, 16}}
                                                  << QPoint(16, 16) << false << false << false;
        QTest::newRow("released outside the pin") << QPoint(15, 15) << QList<QPoint>{{-5, 15}} << QPoint(-5, 15)
                                                  << false << false << true;
        // As with a push button, only a click that starts in the press area counts; the knob
        // still shows the flipped state while the pointer is there.
        QTest::newRow("pressed outside, released inside") << QPoint(30, 30) << QList<QPoint>{{15, 15}}
                                                          << QPoint(15, 15) << true << false << true;
    }
    void pinClick()
    {
        QFETCH(QPoint, press);
        QFETCH(QList<QPoint>, moves);
        QFETCH(QPoint, release);
        QFETCH(bool, shownAfterPress);
        QFETCH(bool, shownBeforeRelease);
        QFETCH(bool, upAfter);
        TestGame game;
        TPushrod* pin = game.window->Pin(807);
        const auto knob = [&](bool up) {
            return game.window->SharedBitmap(up ? 1130 : 1131).convertToFormat(QImage::Format_RGB32);
        };
        Press(pin, press);
        QCOMPARE(QApplication::focusWidget(), pin);
        QCOMPARE(pin->Image(), knob(shownAfterPress));
        for (const QPoint& p : moves) Move(pin, p);
        QCOMPARE(pin->Image(), knob(shownBeforeRelease));
        Release(pin, release);
        QCOMPARE(pin->IsUp(), upAfter);
        QCOMPARE(pin->Image(), knob(upAfter));
        QCOMPARE(int(game.window->State().MoveCount), 0);
    }

    // Moving to a corner of the pin shows the actual state again; back into the area, the flipped one.
    void pinKnobFollowsPointer()
    {
        TestGame game;
        TPushrod* pin = game.window->Pin(803);
        Press(pin, {15, 15});
        QVERIFY(!pin->ShowsUp());
        Move(pin, {1, 1});
        QVERIFY(pin->ShowsUp());
        Move(pin, {14, 14});
        QVERIFY(!pin->ShowsUp());
        Release(pin, {14, 14});
        QVERIFY(!pin->IsUp());
    }

    // The six keys flip a focused pin once each, on release; held keys act once.
    void pinKeys()
    {
        TestGame game;
        TPushrod* pin = game.window->Pin(809);
        pin->setFocus();
        QTest::qWait(0);
        bool up = true;
        for (int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down}) {
            QTest::keyClick(pin, Qt::Key(key));
            up = !up;
            QCOMPARE(pin->IsUp(), up);
        }
        QTest::keyClick(pin, Qt::Key_A);
        QCOMPARE(pin->IsUp(), up);
        SendKey(pin, QEvent::KeyPress, Qt::Key_Space);
        SendKey(pin, QEvent::KeyRelease, Qt::Key_Space, true);
        SendKey(pin, QEvent::KeyPress, Qt::Key_Space, true);
        QCOMPARE(pin->IsUp(), up);
        SendKey(pin, QEvent::KeyRelease, Qt::Key_Space);
        QCOMPARE(pin->IsUp(), !up);
    }

    // A release whose press went elsewhere is no key stroke: Enter that closed a question box,
    // or a key held while Tab moved the focus on.
    void releaseWithoutPress()
    {
        TestGame game;
        game.SetAllHands(0);
        TClock* dial = game.Dial(-1, -1);
        game.Refocus(dial);
        QTest::keyRelease(dial, Qt::Key_Space);
        QTest::keyRelease(dial, Qt::Key_Right);
        QCOMPARE(int(game.window->State().MoveCount), 0);
        QCOMPARE(int(dial->CurrentMarkHour()), 0);

        TPushrod* first = game.window->Pin(807);
        TPushrod* second = game.window->Pin(809);
        first->setFocus();
        QTest::qWait(0);
        QTest::keyRelease(first, Qt::Key_Return);
        QVERIFY(first->IsUp());
        QTest::keyPress(first, Qt::Key_Space);
        QTest::keyClick(first, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), second);
        QTest::keyRelease(second, Qt::Key_Space);
        QVERIFY(second->IsUp());
        QTest::keyClick(second, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), first);
        QTest::keyRelease(first, Qt::Key_Space);
        QVERIFY(first->IsUp());
        QTest::keyClick(first, Qt::Key_Space);  // a whole key stroke still flips it
        QVERIFY(!first->IsUp());
    }

    // Guards the one writer: every way of flipping a pin asks the window once, and the game's
    // pins are then what the pin shows. A pin that flipped itself as well would end unflipped or
    // be asked twice; one that flipped itself alone would leave the window unasked.
    void everyFlipGoesThroughTheGame_data()
    {
        QTest::addColumn<QString>("route");
        for (const char* route : {"click", "space", "arrow", "reader toggle", "keypad 7"}) QTest::newRow(route) << route;
    }
    void everyFlipGoesThroughTheGame()
    {
        QFETCH(QString, route);
        FreshConfig config;
        TestGame game(std::make_unique<WatchedApp>());
        auto* window = static_cast<WatchedWindow*>(game.window);
        TPushrod* pin = window->Pin(TopLeftPinId);
        QVERIFY(pin->IsUp());
        if (route == "click") {
            Press(pin, {15, 15});
            Release(pin, {15, 15});
        } else if (route == "space" || route == "arrow") {
            pin->setFocus();
            QTest::keyClick(pin, route == "space" ? Qt::Key_Space : Qt::Key_Left);
        } else if (route == "reader toggle") {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(pin);
            QVERIFY(node && node->actionInterface());
            node->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        } else {
            QTest::keyClick(game.frame, Qt::Key_7, Qt::KeypadModifier);
        }
        QCOMPARE(window->flips, (QList<QPoint>{{-1, -1}}));
        QVERIFY(!pin->IsUp());
        QVERIFY(!game.Model().Pins().topLeft);
        QCOMPARE(game.Model().Pins(), (PinStates{false, true, true, true}));
    }

    // A preset drag asks the window for each hand it sets; no drag writes the game itself.
    void presetDragGoesThroughTheGame()
    {
        FreshConfig config;
        TestGame game(std::make_unique<WatchedApp>());
        auto* window = static_cast<WatchedWindow*>(game.window);
        TClock* centre = game.Dial(0, 0);
        game.Model().SetHands(0, 0, {4, 9});
        game.Model().BeginPreset();
        Press(centre, {50, 35});
        Move(centre, MarkAt(2));
        Release(centre, MarkAt(2));
        QCOMPARE(window->presets, 2);  // both hands shown: the upper, then the lower
        QCOMPARE(game.Model().Position()[DialIndex(0, 0)], (std::array<int16_t, 2>{2, 2}));
    }

    void pinOperations()
    {
        TestGame game;
        TPushrod* pin = game.window->Pin(801);
        pin->SetUp(true);
        QVERIFY(pin->IsUp());
        pin->Flip();
        QVERIFY(!pin->IsUp());
        QCOMPARE(pin->Image(), game.window->SharedBitmap(1121).convertToFormat(QImage::Format_RGB32));
        pin->Flip();
        QVERIFY(pin->IsUp());
    }

    // The dials' pictures: hands at twelve after set-up, views hiding a hand, the upper hand's shadow.
    void dialPicture()
    {
        TestGame game;
        TClock* dial = game.Dial(0, 0);
        dial->SetHands(0, 6);
        const QImage both = dial->Image().copy();
        QCOMPARE(QColor(both.pixel(50, 20)), QColor(0, 255, 255));   // upper hand, cyan
        QCOMPARE(QColor(both.pixel(50, 80)), QColor(0, 0, 255));     // lower hand, blue
        QCOMPARE(QColor(both.pixel(53, 25)), QColor(128, 128, 128)); // shadow 3 pixels right and down
        game.Choose(CM_UPPERHAND);
        QVERIFY(QColor(dial->Image().pixel(50, 80)) != QColor(0, 0, 255));
        QCOMPARE(QColor(dial->Image().pixel(50, 20)), QColor(0, 255, 255));
        game.Choose(CM_LOWERHAND);
        QVERIFY(QColor(dial->Image().pixel(50, 20)) != QColor(0, 255, 255));
        QCOMPARE(QColor(dial->Image().pixel(50, 80)), QColor(0, 0, 255));
        game.Choose(CM_BOTHHANDS);
        QCOMPARE(dial->Image(), both);
    }

    // Every pixel the hands paint over the face lies within a pixel of the hand polygons (the
    // upper hand, its shadow 3 pixels away, the lower hand), for every hour.
    void handsStayWithinTheirPolygons()
    {
        TestGame game;
        TClock* dial = game.Dial(0, -1);
        const QImage face = game.window->SharedBitmap(1012).convertToFormat(QImage::Format_RGB32);
        for (int hour = 0; hour < 12; ++hour) {
            const int lower = (hour + 5) % 12;
            dial->SetHands(int16_t(hour), int16_t(lower));
            const QList<QPolygonF> areas{HandArea(0, hour, 0), HandArea(0, hour, 3), HandArea(1, lower, 0)};
            const QImage& image = dial->Image();
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 100; ++x) {
                    if (image.pixel(x, y) == face.pixel(x, y)) continue;
                    qreal distance = 1e9;
                    for (const QPolygonF& area : areas) distance = std::min(distance, DistanceToPolygon(QPoint(x, y), area));
                    QVERIFY2(distance <= 1, qPrintable(QString("upper %1, pixel %2,%3").arg(hour).arg(x).arg(y)));
                }
        }
    }

    // Focus shows: the focused dial's face has coloured marks, the others grey.
    void focusFaces()
    {
        TestGame game;
        game.SetAllHands(0);
        QCOMPARE(FaceShown(game, game.Dial(-1, -1)), 1010);
        QCOMPARE(FaceShown(game, game.Dial(1, -1)), 1012);
        QTest::keyClick(game.Dial(-1, -1), Qt::Key_Tab);
        QCOMPARE(FaceShown(game, game.Dial(-1, -1)), 1012);
        QCOMPARE(FaceShown(game, game.Dial(1, -1)), 1010);
    }

    // A hand copied from its picture gives exactly the pixels of drawing it in place, at every scale.
    void handPicturesMatchDrawing_data()
    {
        QTest::addColumn<qreal>("scale");
        for (qreal scale : {1.0, 1.25, 1.5, 2.0, 3.0}) QTest::addRow("%g", scale) << scale;
    }
    void handPicturesMatchDrawing()
    {
        QFETCH(qreal, scale);
        for (int hour = 0; hour < 12; ++hour)
            for (bool grabbed : {false, true})
                for (bool upper : {false, true}) {
                    QImage drawn(QSize(100, 100) * scale, QImage::Format_RGB32), copied = drawn;
                    for (QImage* image : {&drawn, &copied}) {
                        image->fill(QColor(192, 192, 192));
                        image->setDevicePixelRatio(scale);
                    }
                    {
                        QPainter p(&drawn);
                        upper ? PaintUpperHand(p, hour, grabbed) : PaintLowerHand(p, hour, grabbed);
                    }
                    {
                        QPainter p(&copied);
                        const HandPicture& picture = upper ? UpperHandPicture(hour, grabbed, scale)
                                                           : LowerHandPicture(hour, grabbed, scale);
                        p.drawImage(picture.origin, picture.image);
                    }
                    QVERIFY2(drawn == copied, qPrintable(QString("hour %1 grabbed %2 upper %3").arg(hour).arg(grabbed).arg(upper)));
                }
    }

    // The corner rule of the hours the game gives the dials, with the view chosen in the
    // window's menu: preset mode with only the lower hands shown lets the lower hour lead.
    void cornerRule()
    {
        TestGame game;
        TClock* corner = game.Dial(-1, -1);
        TClock* edge = game.Dial(0, -1);
        game.Model().SetHands(-1, -1, {3, 7});
        QCOMPARE(corner->GetHand(1), int16_t(3));
        QCOMPARE(corner->GetHand(2), int16_t(3));
        game.Model().SetHands(0, -1, {3, 7});
        QCOMPARE(edge->GetHand(2), int16_t(7));
        QCOMPARE(edge->GetHand(0), int16_t(7));
        game.Model().BeginPreset();
        game.Choose(CM_LOWERHAND);
        game.Model().SetHands(-1, -1, {3, 7});
        QCOMPARE(corner->GetHand(1), int16_t(7));
        game.Choose(CM_BOTHHANDS);
        game.Model().SetHands(-1, -1, {3, 7});
        QCOMPARE(corner->GetHand(2), int16_t(3));
    }

    void hourCursors_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("shape");
        QTest::newRow("0") << 0 << int(Qt::SizeHorCursor);
        QTest::newRow("2") << 2 << int(Qt::SizeFDiagCursor);
        QTest::newRow("9") << 9 << int(Qt::SizeVerCursor);
        QTest::newRow("10") << 10 << int(Qt::SizeBDiagCursor);
        QTest::newRow("99") << 99 << int(Qt::BitmapCursor);
    }
    void hourCursors()
    {
        QFETCH(int, hour);
        QFETCH(int, shape);
        TestGame game;
        TClock* dial = game.Dial(0, 0);
        dial->SetHourCursor(int16_t(hour));
        QCOMPARE(int(dial->cursor().shape()), shape);
        dial->SetHourCursor(12);  // not an hour: no change
        QCOMPARE(int(dial->cursor().shape()), shape);
    }

private:
    std::unique_ptr<FreshConfig> config_;
};

QTEST_MAIN(TestControls)
#include "test_controls.moc"
