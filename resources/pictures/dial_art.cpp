// Dial faces and hour marks.
//
// A face is composed the way the dial later draws on it: background and ring first, then
// the mark pictures copied to exactly where, and exactly as, the dial copies them. So a
// normal mark copied onto a focused face changes nothing, by construction, at every scale.
#include "resources/pictures/clock_geometry.h"
#include "resources/pictures/art.h"
#include "resources/pictures/palette.h"

#include <functional>

namespace art {
namespace {

using namespace classic;

// The ring shares its centre with the circle of hour marks (each mark picture sits half a
// pixel up and left of its mark point), between the hand tips and the marks.
constexpr QPointF RingCentre{49.5, 49.5};
constexpr qreal RingInner = 38.5;
constexpr qreal RingOuter = 40.5;
constexpr int RingDashes = 48;  // four to an hour, one dash centred on each hour

// A mark picture copied onto the face exactly as the dial copies it.
void CopyMark(const Canvas& face, int hour, const std::function<void(const Canvas&)>& paint)
{
    const DialPoint origin = MarkPictureOrigin(hour);
    const int side = hour == 0 ? TwelveMarkSize : HourMarkSize;
    face.Copy(QPointF(origin.x, origin.y), Canvas::Draw(QSize(side, side), face.Resolution(), paint));
}

}  // namespace

void PaintHourDot(const Canvas& canvas, Dot dot)
{
    const QPointF centre(2.5, 2.5);
    const Region disc = Disc(centre, 2.5);
    const Region rim = disc - Disc(centre, 1.5);
    const Region lit = rim & UpperLeft(centre);
    canvas.Fill(Silver);
    // Raised: lit from the upper left. The chosen hour's dot is the same cyan, pressed in:
    // its shading turned round, dark above and left, light below and right.
    canvas.Fill(disc, dot == Dot::Dim ? Gray : Aqua);
    canvas.Fill(lit, dot == Dot::Sunken ? Gray : White);
    canvas.Fill(rim - lit, dot == Dot::Sunken ? White : Gray);
}

void PaintTwelveBall(const Canvas& canvas, bool lit)
{
    const QPointF centre(4, 4);
    const Region ball = Disc(centre, 4);
    canvas.Fill(Silver);
    canvas.Fill(ball, lit ? Blue : Aqua);
    canvas.Fill(ball - Disc(centre - QPointF(0.6, 0.6), 4), lit ? Navy : Teal);
    canvas.Fill(Disc(QPointF(2.7, 2.7), 1), White);
}

void PaintFace(const Canvas& canvas, Face face)
{
    canvas.Fill(Silver);
    const Region ring = Ring(RingCentre, RingInner, RingOuter);
    if (face == Face::Pressed) {
        canvas.Fill(ring & UpperLeft(RingCentre), Gray);
        canvas.Fill(ring - UpperLeft(RingCentre), White);
    } else {
        canvas.Fill(ring, White);
        canvas.Fill(ring & EvenSectors(RingCentre, RingDashes), Black);
    }
    const Dot dot = face == Face::Unfocused ? Dot::Dim : Dot::Raised;
    for (int hour = 1; hour < 12; ++hour) CopyMark(canvas, hour, [dot](const Canvas& c) { PaintHourDot(c, dot); });
    CopyMark(canvas, 0, [](const Canvas& c) { PaintTwelveBall(c, false); });
}

}  // namespace art
