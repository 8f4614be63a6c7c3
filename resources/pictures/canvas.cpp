// Regions and their sampling into device pixels.
#include "resources/pictures/canvas.h"

#include "resources/pictures/palette.h"

#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

Region operator|(Region a, Region b)
{
    return Region([a = std::move(a), b = std::move(b)](QPointF p) { return a(p) || b(p); });
}

Region operator&(Region a, Region b)
{
    return Region([a = std::move(a), b = std::move(b)](QPointF p) { return a(p) && b(p); });
}

Region operator-(Region a, Region b)
{
    return Region([a = std::move(a), b = std::move(b)](QPointF p) { return a(p) && !b(p); });
}

Region Everywhere()
{
    return Region([](QPointF) { return true; });
}

Region Nowhere()
{
    return Region([](QPointF) { return false; });
}

Region Rect(qreal x, qreal y, qreal width, qreal height)
{
    return Region([=](QPointF p) { return p.x() >= x && p.x() < x + width && p.y() >= y && p.y() < y + height; });
}

Region Disc(QPointF centre, qreal radius)
{
    return Region([=](QPointF p) {
        const QPointF d = p - centre;
        return QPointF::dotProduct(d, d) < radius * radius;
    });
}

Region Ring(QPointF centre, qreal inner, qreal outer) { return Disc(centre, outer) - Disc(centre, inner); }

namespace {
qreal DistanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const qreal length2 = QPointF::dotProduct(ab, ab);
    const qreal t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    return QLineF(p, a + t * ab).length();
}
}  // namespace

Region Stroke(QPointF a, QPointF b, qreal width)
{
    return Region([=](QPointF p) { return DistanceToSegment(p, a, b) < width / 2; });
}

Region Polygon(std::vector<QPointF> corners)
{
    // Even-odd rule: a point is inside when a ray from it crosses the edges an odd number
    // of times.
    return Region([corners = std::move(corners)](QPointF p) {
        bool inside = false;
        for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const QPointF a = corners[i], b = corners[j];
            if ((a.y() > p.y()) != (b.y() > p.y()) &&
                p.x() < a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y()))
                inside = !inside;
        }
        return inside;
    });
}

Region UpperLeft(QPointF point)
{
    return Region([=](QPointF p) { return p.x() + p.y() < point.x() + point.y(); });
}

Region EvenSectors(QPointF centre, int count)
{
    return Region([=](QPointF p) {
        // Clockwise from twelve o'clock, in sectors; sector 0 is centred on twelve.
        const qreal turn = std::atan2(p.x() - centre.x(), centre.y() - p.y()) / (2 * std::numbers::pi);
        const int sector = int(std::floor(turn * count + 0.5));
        return sector % 2 == 0;
    });
}

Region DotScreen()
{
    return Region([](QPointF p) { return int(std::floor(p.x())) % 2 == 0 && int(std::floor(p.y())) % 2 == 0; });
}

Region Shifted(Region region, QPointF offset)
{
    return Region([region = std::move(region), offset](QPointF p) { return region(p - offset); });
}

Region Grown(Region region)
{
    return Region([region = std::move(region)](QPointF p) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (region(p + QPointF(dx, dy))) return true;
        return false;
    });
}

Canvas::Canvas(QImage& image, qreal scale)
    : image_(&image), scale_(scale), clip_(QPointF(0, 0), QSizeF(image.size()) / scale)
{
}

QImage Canvas::Draw(QSize size, qreal scale, const std::function<void(const Canvas&)>& paint)
{
    // Premultiplied, as the windows keep their pictures: every colour is opaque or clear, so
    // the pixels are the same in either format.
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(classic::Clear);
    paint(Canvas(image, scale));
    return image;
}

void Canvas::Copy(QPointF at, const QImage& picture) const
{
    QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    source.setDevicePixelRatio(scale_);  // one device pixel of the picture on each of the canvas
    const qreal ratio = image_->devicePixelRatio();
    image_->setDevicePixelRatio(scale_);
    {
        QPainter painter(image_);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.drawImage(origin_ + at * unit_, source);
    }
    image_->setDevicePixelRatio(ratio);
}

Canvas Canvas::Box(QRectF box) const
{
    Canvas c = *this;
    const QRectF placed(origin_ + box.topLeft() * unit_, box.size() * unit_);
    c.origin_ = placed.topLeft();
    c.clip_ = clip_ & placed;
    return c;
}

Canvas Canvas::Moved(QPointF offset) const
{
    Canvas c = *this;
    c.origin_ = origin_ + offset * unit_;
    return c;
}

Canvas Canvas::Magnified(qreal factor) const
{
    Canvas c = *this;
    c.unit_ = unit_ * factor;
    return c;
}

void Canvas::Fill(const Region& where, QRgb colour) const
{
    // Device pixels whose centres lie in the clip rectangle.
    const auto first = [&](qreal edge) { return int(std::ceil(edge * scale_ - 0.5)); };
    const int x0 = std::max(0, first(clip_.left())), x1 = std::min(image_->width(), first(clip_.right()));
    const int y0 = std::max(0, first(clip_.top())), y1 = std::min(image_->height(), first(clip_.bottom()));
    for (int y = y0; y < y1; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_->scanLine(y));
        for (int x = x0; x < x1; ++x) {
            const QPointF centre((x + 0.5) / scale_, (y + 0.5) / scale_);
            if (where((centre - origin_) / unit_)) line[x] = colour;
        }
    }
}

}  // namespace art
