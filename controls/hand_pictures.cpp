#include "controls/hand_pictures.h"

#include "resources/pictures/clock_geometry.h"

#include <QPolygon>
#include <cmath>
#include <map>
#include <tuple>

namespace {
const QColor LowerHandColour(0, 0, 255);
const QColor UpperHandColour(0, 255, 255);
const QColor ShadowColour(128, 128, 128);

// Which edges of a hand get the second pen, by hour: 1->2, 2->3, 3->4, 4->1.
bool ShadedEdge(int edge, int hour)
{
    switch (edge) {
    case 0: return hour <= 3 || hour >= 10;
    case 1: return hour <= 5;
    case 2: return hour >= 4 && hour <= 9;
    default: return hour >= 6;
    }
}

QPolygon Polygon(const HandPolygon& points, int offset)
{
    QPolygon polygon;
    for (const DialPoint& p : points) polygon << QPoint(p.x + offset, p.y + offset);
    return polygon;
}

// A filled hand with a one-pixel outline. The outline is four separate lines: stroked as one
// closed path, the joins put a stray pixel beyond a tip (past six o'clock).
void DrawOutlinedPolygon(QPainter& dc, const QPolygon& polygon, const QColor& fill, const QColor& outline)
{
    dc.setPen(Qt::NoPen);
    dc.setBrush(fill);
    dc.drawPolygon(polygon);
    dc.setPen(outline);
    for (int edge = 0; edge < 4; ++edge) dc.drawLine(polygon[edge], polygon[(edge + 1) % 4]);
    dc.setBrush(Qt::NoBrush);
}

void DrawShadedEdges(QPainter& dc, const QPolygon& polygon, int hour, const QColor& colour)
{
    dc.setPen(colour);
    for (int edge = 0; edge < 4; ++edge) {
        if (ShadedEdge(edge, hour)) dc.drawLine(polygon[edge], polygon[(edge + 1) % 4]);
    }
}

// Upper hands' shadows lie 3 (5 lifted) pixels right and down; lifted lower hands move by 2.
int UpperShadowOffset(bool grabbed) { return grabbed ? 5 : 3; }
int LowerOffset(bool grabbed) { return grabbed ? 2 : 0; }

enum class Which { Upper, Lower };

HandPicture MakePicture(Which which, int hour, bool grabbed, qreal scale)
{
    const QPolygon hand = which == Which::Upper ? Polygon(HandPoints(0, hour), 0)
                                                : Polygon(HandPoints(1, hour), LowerOffset(grabbed));
    QRect bounds = hand.boundingRect();
    if (which == Which::Upper) bounds |= Polygon(HandPoints(0, hour), UpperShadowOffset(grabbed)).boundingRect();
    bounds.adjust(-2, -2, 2, 2);
    // A corner on a multiple of 4 logical pixels lies on a whole device pixel at every scale in
    // quarters (1, 1.25, 1.5, 2, ...); elsewhere the picture covers the whole dial.
    QPoint origin(bounds.left() & ~3, bounds.top() & ~3);
    const qreal deviceX = origin.x() * scale, deviceY = origin.y() * scale;
    if (deviceX != std::floor(deviceX) || deviceY != std::floor(deviceY)) origin = QPoint(0, 0);
    const QSize size(bounds.right() + 1 - origin.x(), bounds.bottom() + 1 - origin.y());

    HandPicture picture;
    picture.origin = origin;
    picture.image = QImage((QSizeF(size) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.image.fill(Qt::transparent);
    picture.image.setDevicePixelRatio(scale);
    QPainter painter(&picture.image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(-origin);
    if (which == Which::Upper)
        PaintUpperHand(painter, hour, grabbed);
    else
        PaintLowerHand(painter, hour, grabbed);
    return picture;
}

const HandPicture& CachedPicture(Which which, int hour, bool grabbed, qreal scale)
{
    static std::map<std::tuple<Which, int, bool, int>, HandPicture> cache;
    const auto key = std::make_tuple(which, hour, grabbed, int(std::lround(scale * 100)));
    auto found = cache.find(key);
    if (found == cache.end()) found = cache.emplace(key, MakePicture(which, hour, grabbed, scale)).first;
    return found->second;
}
}  // namespace

void PaintUpperHand(QPainter& dc, int hour, bool grabbed)
{
    const HandPolygon points = HandPoints(0, hour);
    dc.setPen(Qt::NoPen);
    dc.setBrush(ShadowColour);
    dc.drawPolygon(Polygon(points, UpperShadowOffset(grabbed)));
    const QPolygon hand = Polygon(points, 0);
    DrawOutlinedPolygon(dc, hand, UpperHandColour, Qt::white);
    DrawShadedEdges(dc, hand, hour, Qt::black);
}

void PaintLowerHand(QPainter& dc, int hour, bool grabbed)
{
    const QPolygon hand = Polygon(HandPoints(1, hour), LowerOffset(grabbed));
    DrawOutlinedPolygon(dc, hand, LowerHandColour, Qt::black);
    DrawShadedEdges(dc, hand, hour, Qt::white);
}

const HandPicture& UpperHandPicture(int hour, bool grabbed, qreal scale)
{
    return CachedPicture(Which::Upper, hour, grabbed, scale);
}

const HandPicture& LowerHandPicture(int hour, bool grabbed, qreal scale)
{
    return CachedPicture(Which::Lower, hour, grabbed, scale);
}
