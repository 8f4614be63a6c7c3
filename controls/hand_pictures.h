#pragma once
// The hands of a dial, drawn once for each hour, lift and screen scale and then copied.
//
// A hand is a filled polygon with a one-pixel outline and shaded edges (the upper hand with
// its grey shadow beneath it). Drawn aliased, in opaque colours, onto a transparent picture,
// it copies to exactly the pixels that drawing it in place gives, at the cost of one small
// copy instead of two polygons and four lines. The pictures are shared by all dials.

#include <QImage>
#include <QPainter>
#include <QPoint>

struct HandPicture {
    QImage image;   // at the screen's scale
    QPoint origin;  // where it goes in the dial, in logical pixels
};

// Drawing in place: the shadow and the cyan upper hand, or the blue lower hand.
void PaintUpperHand(QPainter& dc, int hour, bool grabbed);
void PaintLowerHand(QPainter& dc, int hour, bool grabbed);

const HandPicture& UpperHandPicture(int hour, bool grabbed, qreal scale);
const HandPicture& LowerHandPicture(int hour, bool grabbed, qreal scale);
