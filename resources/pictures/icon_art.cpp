// The puzzle in miniature (preset buttons, view menu items, grid picture, program icon),
// the banner and the small signs.
#include "resources/pictures/art.h"
#include "resources/pictures/palette.h"

#include <QtMath>

namespace art {
namespace {

using namespace classic;

// A point at distance radius from centre, in the direction of the clock angle turn
// (0 = twelve o'clock, growing clockwise, in hours).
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
    canvas.Fill(Rect(0, 0, 32, 32) - Rect(0, 0, 1, 1) - Rect(31, 0, 1, 1) - Rect(0, 31, 1, 1) - Rect(31, 31, 1, 1),
                Black);
    PaintGrid(canvas.Box(QRectF(1, 1, 30, 30)));
}

void PaintBanner(const Canvas& canvas)
{
    canvas.Fill(Silver);
    const QString title = "Zentu";
    const QPointF at((96 - 2 * LetteringWidth(title)) / 2, 2);
    const Region letters = Lettering(at, title, 2);
    canvas.Fill(Shifted(letters, {2, 2}), Gray);
    canvas.Fill(Grown(letters), Navy);
    canvas.Fill(letters, Blue);
    const QString subtitle = "Autosolver";
    canvas.Fill(Lettering({qreal(96 - LetteringWidth(subtitle)) / 2, 24}, subtitle), Black);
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
