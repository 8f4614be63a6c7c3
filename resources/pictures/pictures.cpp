// Drawing of every picture (first cut: plain plates; the real art replaces this).
#include "resources/pictures/pictures.h"

#include <QPainter>

QImage DrawPicture(const QString& name, qreal scale)
{
    const QSize size = PictureSize(name);
    if (size.isEmpty()) return {};
    QImage image(size * scale, QImage::Format_ARGB32);
    image.fill(QColor(192, 192, 192));
    return image;
}
