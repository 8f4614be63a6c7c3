#pragma once
// The drawing layer of the picture generator.
//
// A picture is painted as a stack of regions, each filled with one palette colour. A region
// is a set of points in logical pixels; a device pixel takes the colour of the last region
// that contains its centre. At scale 1 the centres are (x + 0.5, y + 0.5), so every pixel of
// the design is decided by plain arithmetic (no antialiasing, no font engine); at a larger
// scale the same regions are sampled more finely, so curves stay smooth and no colour
// outside the palette can appear.

#include <QImage>
#include <QSize>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

namespace art {

// A set of points, given by its membership test.
class Region {
public:
    explicit Region(std::function<bool(QPointF)> contains) : contains_(std::move(contains)) {}
    bool operator()(QPointF p) const { return contains_(p); }

    friend Region operator|(Region a, Region b);  // union
    friend Region operator&(Region a, Region b);  // intersection
    friend Region operator-(Region a, Region b);  // a without b

private:
    std::function<bool(QPointF)> contains_;
};

Region Everywhere();
Region Nowhere();
Region Rect(qreal x, qreal y, qreal width, qreal height);
Region Disc(QPointF centre, qreal radius);
Region Ring(QPointF centre, qreal inner, qreal outer);
// The points nearer than width / 2 to the segment from a to b (a stroke with round ends).
Region Stroke(QPointF a, QPointF b, qreal width);
Region Polygon(std::vector<QPointF> corners);
// The half of the plane above and left of the diagonal through point, which falls from
// the upper right to the lower left: where light falls on a raised shape.
Region UpperLeft(QPointF point);
// Alternating sectors around centre, count of them (even); the sector centred on twelve
// o'clock and every second one from it.
Region EvenSectors(QPointF centre, int count);
// Every second pixel in both directions: a screen of single-pixel squares.
Region DotScreen();
// The region moved by offset.
Region Shifted(Region region, QPointF offset);
// The region grown by one pixel in all eight directions (for outlines).
Region Grown(Region region);
// Text in the generator's own pixel font, its top-left corner at origin, each font pixel
// size logical pixels square. Letters stand 8 font pixels high above the baseline;
// descenders go 2 further down.
Region Lettering(QPointF origin, const QString& text, qreal size = 1);
// The width of Lettering's text, in font pixels.
int LetteringWidth(const QString& text);
inline constexpr int LetterHeight = 8;

// A view of a picture under construction: where regions go, in logical pixels relative
// to an origin, and which part of the picture they may touch.
class Canvas {
public:
    // Paints on image, which is the picture at scale device pixels per logical pixel.
    Canvas(QImage& image, qreal scale);

    // A picture of a logical size painted at a scale, clear where the painter leaves it.
    static QImage Draw(QSize size, qreal scale, const std::function<void(const Canvas&)>& paint);

    // The part of this canvas inside box (in this canvas's coordinates), with its origin at
    // the box's top-left corner.
    Canvas Box(QRectF box) const;
    // This canvas with the origin moved by offset, unclipped.
    Canvas Moved(QPointF offset) const;
    // This canvas measured in units of the given number of its own pixels.
    Canvas Magnified(qreal factor) const;
    // Device pixels per unit of this canvas.
    qreal Resolution() const { return scale_ * unit_; }

    void Fill(const Region& where, QRgb colour) const;
    void Fill(QRgb colour) const { Fill(Everywhere(), colour); }
    // Copies a picture drawn at this canvas's resolution with its top-left corner at `at`, the
    // way the windows copy pictures onto their own (QPainter at the screen's scale). At a
    // fractional scale a corner may fall between device pixels; a picture copied here now and
    // the same picture copied there later still cover the same device pixels. Unclipped.
    void Copy(QPointF at, const QImage& picture) const;

private:
    QImage* image_;
    qreal scale_;
    QPointF origin_;  // in logical picture coordinates
    qreal unit_ = 1;  // logical picture pixels per unit of this canvas
    QRectF clip_;     // in logical picture coordinates
};

}  // namespace art
