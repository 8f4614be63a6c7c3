// Pin knobs. The picture covers the crossing of two grooves of the main window's frame
// (a pin stands 13 pixels before the white bars of the frame, which lie just after the
// grey shadow strips of the cells), so the frame goes on unbroken into the picture and the
// knob's socket is sunk into the crossing.
#include "resources/pictures/art.h"
#include "resources/pictures/palette.h"

namespace art {
namespace {

using namespace classic;

constexpr QPointF Centre{15.5, 15.5};  // pixel 15, 15: the centre of the press area
constexpr qreal SocketRadius = 12.5;
constexpr qreal KnobRadius = 9.5;
constexpr qreal CapRadius = 3.5;

void PaintFrameCrossing(const Canvas& canvas)
{
    canvas.Fill(Silver);
    canvas.Fill(Rect(16, 0, 3, 32) | Rect(0, 16, 32, 3), White);
    canvas.Fill(Rect(13, 0, 3, 32) | Rect(0, 13, 32, 3), Gray);
}

void PaintSocket(const Canvas& canvas)
{
    const Region rim = Ring(Centre, SocketRadius - 1, SocketRadius);
    canvas.Fill(Disc(Centre, SocketRadius), Gray);
    canvas.Fill(rim - UpperLeft(Centre), White);
    canvas.Fill(Ring(Centre, SocketRadius - 2, SocketRadius - 1) & UpperLeft(Centre), Black);
}

}  // namespace

void PaintKnob(const Canvas& canvas, bool up, bool focused)
{
    PaintFrameCrossing(canvas);
    PaintSocket(canvas);

    // A raised knob stands up and left of the socket's centre, lit on its upper left, and
    // throws its shadow down and right; a pressed one sits in the middle, its upper-left
    // edge in the shade of the socket.
    const QPointF step(1, 1);
    const QPointF knob = up ? Centre - step : Centre;
    const Region body = Disc(knob, KnobRadius);
    const Region cap = Disc(knob, CapRadius);
    const Region upperEdge = body - Disc(knob + (up ? 1 : 2) * step, KnobRadius);
    const Region lowerEdge = up ? body - Disc(knob - step, KnobRadius) : Nowhere();
    if (up) canvas.Fill(Disc(Centre + 2 * step, KnobRadius), Black);
    canvas.Fill(body, Yellow);
    canvas.Fill(upperEdge, up ? White : Olive);
    canvas.Fill(lowerEdge, Olive);
    if (focused) canvas.Fill((body - upperEdge - lowerEdge - Disc(knob, CapRadius + 1)) & DotScreen(), Gray);

    canvas.Fill(cap, up ? Aqua : Blue);
    canvas.Fill(cap - Disc(knob + (up ? -step : step), CapRadius), up ? Teal : Navy);
}

}  // namespace art
