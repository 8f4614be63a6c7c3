// On a screen of scale 2 the windows draw at the screen's resolution: sharp shapes in the
// classic colours, never an enlarged or blurred copy of the scale-1 picture.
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
}  // namespace

class TestHighDpi : public QObject {
    Q_OBJECT
private slots:
    void drawsAtTheScreensResolution()
    {
        FreshConfig config;
        Game game;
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

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestHighDpi test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_high_dpi.moc"
