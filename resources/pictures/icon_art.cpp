// The puzzle in miniature (preset buttons, view menu items, grid picture, program icon),
// the banner and the small signs.
#include "resources/pictures/art.h"
#include "resources/pictures/palette.h"

#include <QtMath>

namespace art {
namespace {

using namespace classic;

// The point at distance radius from centre towards the given hour (0 = twelve o'clock,
// clockwise), turned on by a further angle in degrees.
QPointF OnDial(QPointF centre, qreal radius, qreal hour, qreal extraDegrees = 0)
{
    const qreal a = qDegreesToRadians(hour * 30 + extraDegrees);
    return centre + radius * QPointF(qSin(a), -qCos(a));
}

// A hand like the dial's: centre, shoulder, tip, shoulder.
std::vector<QPointF> HandShape(QPointF centre, qreal hour, qreal length, qreal shoulder, qreal halfAngle)
{
    return {centre, OnDial(centre, shoulder, hour, halfAngle), OnDial(centre, length, hour),
            OnDial(centre, shoulder, hour, -halfAngle)};
}

// One dial of the 3 by 3 grid pictures, in a 10 by 10 cell of the frame.
void PaintMiniCell(const Canvas& cell)
{
    const QPointF c(5, 5);
    cell.Fill(Silver);
    cell.Fill(Rect(0, 0, 10, 1) | Rect(0, 0, 1, 10), White);
    cell.Fill(Rect(0, 9, 10, 1) | Rect(9, 0, 1, 10), Gray);
    cell.Fill(Disc(c, 4), Black);
    cell.Fill(Disc(c, 3), White);
    cell.Fill(Stroke(c, OnDial(c, 2.5, 0), 1.2), Blue);
}

void PaintMiniPin(const Canvas& canvas, QPointF at)
{
    const Region pin = Disc(at, 2);
    canvas.Fill(pin, Yellow);
    canvas.Fill(pin - Disc(at - QPointF(0.7, 0.7), 2), Olive);
}

}  // namespace

void PaintViewButton(const Canvas& canvas, Hands hands, bool pressed)
{
    PaintButtonFace(canvas, {32, 32}, pressed);
    const Canvas content = canvas.Moved(pressed ? PressShift : QPointF());
    const QPointF c(16, 16);
    const Region ring = Ring(c, 9, 10);
    content.Fill(ring, White);
    content.Fill(ring & EvenSectors(c, 24), Black);
    content.Fill(Disc(OnDial(c, 12, 0), 1.5), Aqua);
    if (hands != Hands::Upper) {
        const Region lower = Polygon(HandShape(c, 9, 9, 3.5, 55));
        content.Fill(Grown(lower), Black);
        content.Fill(lower, Blue);
    }
    if (hands != Hands::Lower) {
        const Region upper = Polygon(HandShape(c, 1, 9.5, 3, 40));
        content.Fill(Shifted(upper, {2, 2}), Gray);
        content.Fill(Grown(upper), Black);
        content.Fill(upper, Aqua);
    }
}

void PaintCheckMark(const Canvas& canvas)
{
    const QPointF c(7, 7);
    const Region dot = Disc(c, 3.5);
    canvas.Fill(dot, Blue);
    canvas.Fill(dot - Disc(c - QPointF(0.7, 0.7), 3.5), Navy);
    canvas.Fill(Disc({5.6, 5.6}, 0.8), White);
}

void PaintGrid(const Canvas& canvas)
{
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) PaintMiniCell(canvas.Box(QRectF(10 * col, 10 * row, 10, 10)));
    for (qreal y : {10, 20})
        for (qreal x : {10, 20}) PaintMiniPin(canvas, {x, y});
}

void PaintIcon(const Canvas& canvas)
{
    const auto plate = [](const Canvas& c, qreal side) {
        c.Fill(Rect(0, 0, side, side) - Rect(0, 0, 1, 1) - Rect(side - 1, 0, 1, 1) - Rect(0, side - 1, 1, 1) -
                   Rect(side - 1, side - 1, 1, 1),
               Black);
    };
    if (canvas.Resolution() >= 1) {
        plate(canvas, 32);
        PaintGrid(canvas.Box(QRectF(1, 1, 30, 30)));
        return;
    }
    // Below 32 pixels the grid has no room for bevels and hands: a plan of it on a 16 by
    // 16 raster, a raised plate with rings of four pixels a pixel apart and the pins where
    // four of them meet.
    const Canvas small = canvas.Magnified(2);
    const Region corners = Rect(0, 0, 1, 1) | Rect(15, 0, 1, 1) | Rect(0, 15, 1, 1) | Rect(15, 15, 1, 1);
    small.Fill(Rect(0, 0, 16, 16) - corners, Gray);
    small.Fill(Rect(0, 0, 15, 15) - corners, White);
    small.Fill(Rect(1, 1, 14, 14), Silver);
    for (qreal y : {1, 6, 11})
        for (qreal x : {1, 6, 11}) {
            small.Fill(Rect(x, y, 4, 4) - Rect(x, y, 1, 1) - Rect(x + 3, y, 1, 1) - Rect(x, y + 3, 1, 1) -
                           Rect(x + 3, y + 3, 1, 1),
                       Black);
            small.Fill(Rect(x + 1, y + 1, 2, 2), White);
        }
    for (qreal y : {5, 10})
        for (qreal x : {5, 10}) small.Fill(Rect(x - 1, y, 3, 1) | Rect(x, y - 1, 1, 3), Yellow);
}

void PaintBanner(const Canvas& canvas, const QString& subtitle)
{
    // A name plate sunk into the panel around it.
    canvas.Fill(White);
    canvas.Fill(Rect(0, 0, 95, 33), Gray);
    canvas.Fill(Rect(1, 1, 94, 32), Silver);
    const QString title = "Zentu";
    const QPointF at((96 - 2 * LetteringWidth(title)) / 2, 3);
    const Region letters = Lettering(at, title, 2);
    canvas.Fill(Shifted(letters, {2, 2}), Gray);
    canvas.Fill(Grown(letters), Navy);
    canvas.Fill(letters, Blue);
    canvas.Fill(Lettering({qreal(96 - LetteringWidth(subtitle)) / 2, 23}, subtitle), Black);
}

void PaintNoEntryCursor(const Canvas& canvas)
{
    const QPointF c(15.5, 15.5);
    const QPointF along(5, 5);
    const Region sign = Ring(c, 6.5, 9.5) | (Stroke(c - along, c + along, 3) & Disc(c, 7));
    canvas.Fill(Grown(sign), White);
    canvas.Fill(sign, Black);
}

}  // namespace art
