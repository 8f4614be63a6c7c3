// The program's pictures: catalogue, palette, and the pixel relations the dials and pins
// rely on when they copy pictures over one another.
#include "resources/pictures/clock_geometry.h"
#include "resources/pictures/palette.h"
#include "resources/pictures/pictures.h"

#include <QFile>
#include <QPainter>
#include <QtTest>
#include <algorithm>

namespace {

// The pictures that may be transparent in places; all others are copied opaquely.
bool MayBeTransparent(const QString& name)
{
    return name == "cursors/100" || name == "icons/ICON_1" || name == "bitmaps/1500";
}

QImage Picture(const QString& name) { return DrawPicture(name).convertToFormat(QImage::Format_ARGB32); }

// The first pixel outside the palette (or, for an opaque picture, not opaque), as text.
QString StrayPixel(const QImage& image, bool transparencyAllowed)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (transparencyAllowed && qAlpha(p) == 0) continue;
            if (std::find(classic::Palette.begin(), classic::Palette.end(), p) == classic::Palette.end())
                return QString("(%1,%2)=#%3").arg(x).arg(y).arg(p, 8, 16, QChar('0'));
        }
    return {};
}

// How many pixels of face change when mark is copied at origin, as the dial copies it.
int PixelsChangedByCopy(const QImage& face, const QImage& mark, DialPoint origin)
{
    QImage copy = face;
    QPainter(&copy).drawImage(origin.x, origin.y, mark);
    int changed = 0;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x) changed += copy.pixel(x, y) != face.pixel(x, y);
    return changed;
}

bool Contains(const QImage& image, QRect r, QRgb colour)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixel(x, y) == colour) return true;
    return false;
}

}  // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void everyPicture_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString& name : PictureNames()) QTest::newRow(qPrintable(name)) << name;
    }

    // Guards against a painter that leaves the catalogue's size, paints outside the
    // palette, leaves holes in an opaque picture, or depends on anything but its name.
    void everyPicture()
    {
        QFETCH(QString, name);
        const QSize size = PictureSize(name);
        QVERIFY(!size.isEmpty());
        const QImage once = Picture(name);
        QCOMPARE(once.size(), size);
        QCOMPARE(StrayPixel(once, MayBeTransparent(name)), QString());
        QCOMPARE(Picture(name), once);

        const QImage twice = DrawPicture(name, 2).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(twice.size(), 2 * size);
        QCOMPARE(StrayPixel(twice, MayBeTransparent(name)), QString());
    }

    // Guards against a name the generator knows but the build does not embed, or an
    // embedded file that is not what the generator draws now.
    void everyPictureIsEmbedded_data() { everyPicture_data(); }
    void everyPictureIsEmbedded()
    {
        QFETCH(QString, name);
        const QImage embedded(":/" + name + ".png");
        QVERIFY2(!embedded.isNull(), qPrintable(name));
        QCOMPARE(embedded.convertToFormat(QImage::Format_ARGB32), Picture(name));
    }

    // Guards against an icon size that leaves the palette or its size, or fills its
    // rounded corners: the program makes its icon at 16 to 256 pixels from one design.
    void iconSizes_data()
    {
        QTest::addColumn<int>("side");
        for (int side : {16, 24, 32, 48, 64, 256}) QTest::newRow(qPrintable(QString::number(side))) << side;
    }
    void iconSizes()
    {
        QFETCH(int, side);
        const QImage icon = DrawPicture("icons/ICON_1", side / 32.0).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(icon.size(), QSize(side, side));
        QCOMPARE(StrayPixel(icon, true), QString());
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(icon.pixel(side - 1, side - 1)), 0);
        QCOMPARE(qAlpha(icon.pixel(side / 2, side / 2)), 255);
    }

    // Guards against looking up an unknown name as if it were a picture.
    void unknownName()
    {
        QVERIFY(PictureSize("bitmaps/9999").isEmpty());
        QVERIFY(DrawPicture("bitmaps/9999").isNull());
        QVERIFY(!PictureNames().contains("bitmaps/9999"));
    }

    // Guards against a catalogue entry wired to the wrong look, so that two states of
    // one control show the same picture.
    void statesDiffer_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::newRow("faces") << QStringList{"bitmaps/1010", "bitmaps/1011", "bitmaps/1012"};
        QTest::newRow("twelve marks") << QStringList{"bitmaps/1220", "bitmaps/1221"};
        QTest::newRow("hour marks") << QStringList{"bitmaps/1300", "bitmaps/1301"};
        QTest::newRow("knobs") << QStringList{"bitmaps/1120", "bitmaps/1121", "bitmaps/1130", "bitmaps/1131"};
        QTest::newRow("views") << QStringList{"bitmaps/1400", "bitmaps/1401", "bitmaps/1402",
                                              "bitmaps/3400", "bitmaps/3401", "bitmaps/3402"};
        for (int id : {503, 504, 505, 1, 2, 3, 998})
            QTest::newRow(qPrintable(QString("button %1").arg(id)))
                << QStringList{QString("bitmaps/%1").arg(1000 + id), QString("bitmaps/%1").arg(3000 + id),
                               QString("bitmaps/%1").arg(5000 + id)};
    }
    void statesDiffer()
    {
        QFETCH(QStringList, names);
        for (int i = 0; i < names.size(); ++i)
            for (int j = i + 1; j < names.size(); ++j)
                QVERIFY2(Picture(names[i]) != Picture(names[j]), qPrintable(names[i] + " = " + names[j]));
    }

    void marksOnFaces_data()
    {
        QTest::addColumn<QString>("face");
        QTest::newRow("focused") << "bitmaps/1010";
        QTest::newRow("pressed") << "bitmaps/1011";
    }

    // Guards against marks drawn on a face elsewhere than where the dial copies the mark
    // pictures: a normal mark copied over its own place must change nothing, or a dial
    // would leave traces after a drag.
    void marksOnFaces()
    {
        QFETCH(QString, face);
        const QImage image = Picture(face);
        const QImage dot = Picture("bitmaps/1300");
        for (int hour = 1; hour < 12; ++hour)
            QVERIFY2(PixelsChangedByCopy(image, dot, MarkPictureOrigin(hour)) == 0,
                     qPrintable(QString("hour %1").arg(hour)));
        QVERIFY(PixelsChangedByCopy(image, Picture("bitmaps/1220"), MarkPictureOrigin(0)) <= 4);
        // The highlighted mark must show, and the normal one take it away again.
        const DialPoint five = MarkPictureOrigin(5);
        QImage dragged = image;
        QPainter(&dragged).drawImage(five.x, five.y, Picture("bitmaps/1301"));
        QVERIFY(dragged != image);
        QPainter(&dragged).drawImage(five.x, five.y, dot);
        QCOMPARE(dragged, image);
    }

    // Guards against a highlighted hour mark in another colour than the normal one, or one
    // that is not told apart by its shading alone: both are cyan dots, the normal one lit from
    // the upper left (white above, grey below), the highlighted one pressed in (the reverse).
    void hourDotShading_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QRgb>("above");
        QTest::addColumn<QRgb>("below");
        QTest::newRow("normal, raised") << "bitmaps/1300" << classic::White << classic::Gray;
        QTest::newRow("highlighted, sunken") << "bitmaps/1301" << classic::Gray << classic::White;
    }
    void hourDotShading()
    {
        QFETCH(QString, mark);
        QFETCH(QRgb, above);
        QFETCH(QRgb, below);
        const QImage image = Picture(mark);
        for (int y = 1; y <= 3; ++y)
            for (int x = 1; x <= 3; ++x) QCOMPARE(image.pixel(x, y), classic::Aqua);
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(image.pixel(i, 0), above);
            QCOMPARE(image.pixel(0, i), above);
            QCOMPARE(image.pixel(i, 4), below);
            QCOMPARE(image.pixel(4, i), below);
        }
    }

    // Guards against an unfocused face that still shows coloured hour marks (only the
    // twelve o'clock ball stays cyan there).
    void unfocusedFaceMarks()
    {
        const QImage image = Picture("bitmaps/1012");
        for (int hour = 1; hour < 12; ++hour) {
            const DialPoint o = MarkPictureOrigin(hour);
            const QRect mark(o.x, o.y, HourMarkSize, HourMarkSize);
            QVERIFY2(!Contains(image, mark, classic::Aqua), qPrintable(QString("hour %1").arg(hour)));
            QVERIFY2(Contains(image, mark, classic::Gray), qPrintable(QString("hour %1").arg(hour)));
        }
        const DialPoint o = MarkPictureOrigin(0);
        QVERIFY(Contains(image, QRect(o.x, o.y, TwelveMarkSize, TwelveMarkSize), classic::Aqua));
    }

    // Guards against marks whose corners would punch a coloured square into the face when
    // the dial copies them (the copy is opaque).
    void markCornersAreFace_data()
    {
        QTest::addColumn<QString>("mark");
        for (const char* name : {"bitmaps/1220", "bitmaps/1221", "bitmaps/1300", "bitmaps/1301"})
            QTest::newRow(name) << QString(name);
    }
    void markCornersAreFace()
    {
        QFETCH(QString, mark);
        const QImage image = Picture(mark);
        const QRgb background = Picture("bitmaps/1010").pixel(0, 0);
        const int last = image.width() - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
            QCOMPARE(image.pixel(corner), background);
    }

    // Guards against knobs whose borders break the frame they are copied onto: each
    // edge of a pin picture carries the frame's grooves (grey strip, then white bar) at
    // 13..15 and 16..18 and the frame's grey elsewhere.
    void knobsContinueTheFrame_data()
    {
        QTest::addColumn<QString>("knob");
        for (const char* name : {"bitmaps/1120", "bitmaps/1121", "bitmaps/1130", "bitmaps/1131"})
            QTest::newRow(name) << QString(name);
    }
    void knobsContinueTheFrame()
    {
        QFETCH(QString, knob);
        const QImage image = Picture(knob);
        const auto expected = [](int along) {
            return along >= 13 && along <= 15 ? classic::Gray
                   : along >= 16 && along <= 18 ? classic::White
                                                : classic::Silver;
        };
        for (int along = 0; along < 32; ++along)
            for (int edge : {0, 31}) {
                QCOMPARE(image.pixel(along, edge), expected(along));
                QCOMPARE(image.pixel(edge, along), expected(along));
            }
    }

    // Guards against a cursor whose hot spot misses the sign, or that blots out the
    // place it points at with an opaque square.
    void cursorHotSpot()
    {
        const QImage cursor = Picture("cursors/100");
        QCOMPARE(cursor.pixel(15, 15), classic::Black);
        for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
            QCOMPARE(qAlpha(cursor.pixel(corner)), 0);
    }
};

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
