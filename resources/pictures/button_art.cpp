// Push buttons of the dialogs: a grey raised face with a black rounded border, a coloured
// sign and a caption; pressed, the bevel turns over and the content moves down and right;
// focused, a dotted rectangle rings the caption.
#include "resources/pictures/art.h"
#include "resources/pictures/palette.h"

namespace art {
namespace {

using namespace classic;

constexpr int Bevel = 2;
constexpr int SignSize = 16;
constexpr int SignGap = 3;

// A sign in a 16 by 16 box: a bright body with a dark outline.
struct Sign {
    Region body;
    QRgb bright;
    QRgb dark;
};

Region QuestionMark()
{
    const QPointF bend(7.5, 5);
    const Region hook = Ring(bend, 1.5, 4.5) & (Rect(0, 0, 16, bend.y()) | Rect(bend.x(), 0, 8, 16));
    return hook | Rect(6, 9, 3, 2) | Rect(6, 12, 3, 3);
}

Sign SignOf(Command command)
{
    const QPointF mid(8, 8);
    switch (command) {
    case Command::Go:
        return {Polygon({{4, 2.5}, {13.5, 8}, {4, 13.5}}), Lime, Green};
    case Command::Stop:
        return {Rect(3, 3, 10, 10), Red, Maroon};
    case Command::Step:
        return {Polygon({{2.5, 3}, {10, 8}, {2.5, 13}}) | Rect(11, 3, 3, 10), Blue, Navy};
    case Command::Ok:
        return {Stroke({3, 8.5}, {6.5, 12}, 3) | Stroke({6.5, 12}, {13, 4}, 3), Lime, Green};
    case Command::Cancel:
        return {Stroke({4, 4}, {12, 12}, 3) | Stroke({12, 4}, {4, 12}, 3), Red, Maroon};
    case Command::Abort:
        return {Ring(mid, 4.2, 6.8) | (Stroke({3, 3}, {13, 13}, 3) & Disc(mid, 5)), Red, Maroon};
    case Command::Help:
        return {QuestionMark(), Blue, Navy};
    }
    return {Nowhere(), Silver, Silver};
}

QString CaptionOf(Command command)
{
    switch (command) {
    case Command::Go: return "Go";
    case Command::Stop: return "Stop";
    case Command::Step: return "Step";
    case Command::Ok: return "OK";
    case Command::Cancel: return "Cancel";
    case Command::Abort: return "Abort";
    case Command::Help: return "Help";
    }
    return {};
}

// Every second pixel of the outline of a rectangle.
Region DottedFrame(QRectF r)
{
    const Region outline = Rect(r.x(), r.y(), r.width(), r.height()) -
                           Rect(r.x() + 1, r.y() + 1, r.width() - 2, r.height() - 2);
    return outline & Region([](QPointF p) { return (int(p.x()) + int(p.y())) % 2 == 0; });
}

}  // namespace

void PaintButtonFace(const Canvas& canvas, QSize size, bool pressed)
{
    const qreal w = size.width(), h = size.height();
    canvas.Fill(Silver);
    const Region corners = Rect(0, 0, 1, 1) | Rect(w - 1, 0, 1, 1) | Rect(0, h - 1, 1, 1) | Rect(w - 1, h - 1, 1, 1);
    canvas.Fill(Rect(0, 0, w, h) - Rect(1, 1, w - 2, h - 2) - corners, Black);
    // The bevel's upper and left arms meet the others on the diagonals of the corners.
    const Region bevel = Rect(1, 1, w - 2, h - 2) - Rect(1 + Bevel, 1 + Bevel, w - 2 - 2 * Bevel, h - 2 - 2 * Bevel);
    const Region upperLeft = (Rect(0, 0, w, 1 + Bevel) & UpperLeft({w - 0.5, 0})) |
                             (Rect(0, 0, 1 + Bevel, h) & UpperLeft({0, h - 0.5}));
    canvas.Fill(bevel & upperLeft, pressed ? Gray : White);
    canvas.Fill(bevel - upperLeft, pressed ? White : Gray);
}

void PaintCommandButton(const Canvas& canvas, QSize size, Command command, ButtonLook look)
{
    const bool pressed = look == ButtonLook::Pressed;
    PaintButtonFace(canvas, size, pressed);
    const Canvas content = canvas.Moved(pressed ? PressShift : QPointF());

    const QString caption = CaptionOf(command);
    const int captionWidth = LetteringWidth(caption);
    const int left = (size.width() - (SignSize + SignGap + captionWidth)) / 2;
    const QPointF signAt(left, (size.height() - SignSize) / 2);
    const QPointF captionAt(left + SignSize + SignGap, (size.height() - LetterHeight) / 2);

    const Sign sign = SignOf(command);
    const Canvas signBox = content.Moved(signAt);
    signBox.Fill(Grown(sign.body), sign.dark);
    signBox.Fill(sign.body, sign.bright);

    content.Fill(Lettering(captionAt, caption), Black);
    if (command == Command::Go)  // the caption's access key
        content.Fill(Rect(captionAt.x(), captionAt.y() + LetterHeight + 1, LetteringWidth("G"), 1), Black);
    if (look == ButtonLook::Focused)
        content.Fill(DottedFrame({captionAt.x() - 2, captionAt.y() - 2, captionWidth + 4.0, 13}), Black);
}

}  // namespace art
