// On screens of scale 2, 1.25 and 1.5 the windows draw at the screen's resolution: sharp
// shapes in the classic colours, never an enlarged or blurred copy of the scale-1 picture,
// and marks that return to the same device pixels.
#include "test_support.h"

#include <QSet>

namespace {
const QSet<QRgb> Palette = {0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080,
                            0xff008080, 0xffc0c0c0, 0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00,
                            0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff};

QSet<QRgb> ColoursOutsidePalette(const QImage& image)
{
    QSet<QRgb> odd;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!Palette.contains(image.pixel(x, y) | 0xff000000)) odd.insert(image.pixel(x, y));
    return odd;
}

// 2 by 2 blocks of device pixels that are not of one colour: there are none in an enlarged copy.
int MixedBlocks(const QImage& image)
{
    int mixed = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb c = image.pixel(x, y);
            mixed += image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c || image.pixel(x + 1, y + 1) != c;
        }
    return mixed;
}

// Device pixels of image that differ from before, outside the logical rectangle skip.
int ChangedOutside(const QImage& image, const QImage& before, QRect skip)
{
    const qreal scale = image.devicePixelRatio();
    int changed = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!skip.contains(QPointF((x + 0.5) / scale, (y + 0.5) / scale).toPoint()))
                changed += image.pixel(x, y) != before.pixel(x, y);
    return changed;
}

QRect MarkBox(int hour)
{
    const DialPoint o = MarkPictureOrigin(hour);
    const int side = hour == 0 ? TwelveMarkSize : HourMarkSize;
    return QRect(o.x - 1, o.y - 1, side + 2, side + 2);
}
}  // namespace

class TestHighDpi : public QObject {
    Q_OBJECT
private slots:
    // Once the highlight has gone past a mark, the mark stands at exactly the device pixels
    // of the face again: nothing shifts at a fractional scale either.
    void marksKeepTheirPixels()
    {
        FreshConfig config;
        TestGame game;
        game.SetAllHands(0);
        TClock* dial = game.Dial(-1, -1);
        game.Refocus(dial);
        const QImage before = dial->Image().copy();
        for (int i = 0; i < 13; ++i) QTest::keyClick(dial, Qt::Key_Right);
        QCOMPARE(int(dial->CurrentMarkHour()), 1);
        QCOMPARE(ChangedOutside(dial->Image(), before, MarkBox(1)), 0);
        QTest::keyClick(dial, Qt::Key_Left);
        QCOMPARE(ChangedOutside(dial->Image(), before, MarkBox(0)), 0);
    }

    void drawsAtTheScreensResolution()
    {
        if (qgetenv("QT_SCALE_FACTOR") != "2") QSKIP("the device pixels of scale 2");
        FreshConfig config;
        TestGame game;
        QCOMPARE(game.window->devicePixelRatioF(), 2.0);
        const QImage& frame = game.window->Image();
        QCOMPARE(frame.size(), QSize(792, 792));
        QCOMPARE(QColor(frame.pixel(120, 4)), QColor(255, 255, 255));  // the top bar, 3 logical pixels
        QCOMPARE(QColor(frame.pixel(120, 7)), QColor(192, 192, 192));
        QVERIFY(ColoursOutsidePalette(frame).isEmpty());

        TClock* dial = game.Dial(0, 0);
        dial->SetHands(1, 7);
        const QImage& picture = dial->Image();
        QCOMPARE(picture.size(), QSize(200, 200));
        QVERIFY(ColoursOutsidePalette(picture).isEmpty());
        QCOMPARE(QColor(picture.pixel(120, 60)), QColor(0, 255, 255));  // the upper hand towards one o'clock
        QCOMPARE(QColor(picture.pixel(80, 140)), QColor(0, 0, 255));    // the lower hand towards seven
        QVERIFY(MixedBlocks(picture) > 100);                             // slanted edges in device pixels

        TPushrod* pin = game.window->Pin(807);
        QCOMPARE(pin->Image().size(), QSize(64, 64));
        QVERIFY(ColoursOutsidePalette(pin->Image()).isEmpty());
        QVERIFY(MixedBlocks(pin->Image()) > 0);
    }
};

// The whole test at each scale: whole (2) and fractional (1.25, 1.5) screens.
int main(int argc, char** argv)
{
    int failures = 0;
    for (const char* scale : {"2", "1.25", "1.5"}) {
        qputenv("QT_SCALE_FACTOR", scale);
        QApplication app(argc, argv);
        TestHighDpi test;
        failures += QTest::qExec(&test, argc, argv);
    }
    return failures;
}
#include "test_high_dpi.moc"
