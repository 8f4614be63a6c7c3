// The catalogue of pictures: every name with its logical size and its painter.
#include "resources/pictures/pictures.h"

#include "resources/pictures/art.h"
#include "resources/pictures/palette.h"

#include <QMap>
#include <functional>

namespace {

using art::Canvas;

struct Picture {
    QSize size;
    std::function<void(const Canvas&)> paint;
};

// Dialog buttons come in three looks, numbered 1000 (normal), 3000 (pressed) and
// 5000 (focused) above their control id.
void AddButton(QMap<QString, Picture>& pictures, int id, QSize size, art::Command command)
{
    const std::pair<int, art::ButtonLook> looks[] = {
        {1000, art::ButtonLook::Normal}, {3000, art::ButtonLook::Pressed}, {5000, art::ButtonLook::Focused}};
    for (const auto& [base, look] : looks)
        pictures.insert(QString("bitmaps/%1").arg(base + id), {size, [=](const Canvas& c) {
                                                                  art::PaintCommandButton(c, size, command, look);
                                                              }});
}

const QMap<QString, Picture>& Catalogue()
{
    static const QMap<QString, Picture> pictures = [] {
        using namespace art;
        QMap<QString, Picture> p;
        const QSize face(100, 100), knob(32, 32), view(32, 32), button(64, 40), wide(96, 32);
        p.insert("bitmaps/1010", {face, [](const Canvas& c) { PaintFace(c, Face::Focused); }});
        p.insert("bitmaps/1011", {face, [](const Canvas& c) { PaintFace(c, Face::Pressed); }});
        p.insert("bitmaps/1012", {face, [](const Canvas& c) { PaintFace(c, Face::Unfocused); }});
        p.insert("bitmaps/1220", {{8, 8}, [](const Canvas& c) { PaintTwelveBall(c, false); }});
        p.insert("bitmaps/1221", {{8, 8}, [](const Canvas& c) { PaintTwelveBall(c, true); }});
        p.insert("bitmaps/1300", {{5, 5}, [](const Canvas& c) { PaintHourDot(c, Dot::Raised); }});
        p.insert("bitmaps/1301", {{5, 5}, [](const Canvas& c) { PaintHourDot(c, Dot::Sunken); }});
        p.insert("bitmaps/1120", {knob, [](const Canvas& c) { PaintKnob(c, true, false); }});
        p.insert("bitmaps/1121", {knob, [](const Canvas& c) { PaintKnob(c, false, false); }});
        p.insert("bitmaps/1130", {knob, [](const Canvas& c) { PaintKnob(c, true, true); }});
        p.insert("bitmaps/1131", {knob, [](const Canvas& c) { PaintKnob(c, false, true); }});
        const std::pair<int, Hands> views[] = {{400, Hands::Both}, {401, Hands::Upper}, {402, Hands::Lower}};
        for (const auto& [id, hands] : views) {
            p.insert(QString("bitmaps/%1").arg(1000 + id),
                     {view, [hands](const Canvas& c) { PaintViewButton(c, hands, false); }});
            p.insert(QString("bitmaps/%1").arg(3000 + id),
                     {view, [hands](const Canvas& c) { PaintViewButton(c, hands, true); }});
        }
        p.insert("bitmaps/1403", {{30, 30}, PaintGrid});
        p.insert("bitmaps/1500", {{14, 14}, PaintCheckMark});
        p.insert("bitmaps/1506", {{96, 34}, [](const Canvas& c) { PaintBanner(c, "Autosolver"); }});
        p.insert("bitmaps/1507", {{96, 34}, [](const Canvas& c) { PaintBanner(c, "Optimal Solve"); }});
        AddButton(p, 503, button, Command::Go);
        AddButton(p, 504, button, Command::Stop);
        AddButton(p, 505, wide, Command::Step);
        AddButton(p, 1, button, Command::Ok);
        AddButton(p, 2, button, Command::Cancel);
        AddButton(p, 3, button, Command::Abort);
        AddButton(p, 998, button, Command::Help);
        p.insert("cursors/100", {{32, 32}, PaintNoEntryCursor});
        p.insert("icons/ICON_1", {{32, 32}, PaintIcon});
        return p;
    }();
    return pictures;
}

}  // namespace

QStringList PictureNames() { return Catalogue().keys(); }

QSize PictureSize(const QString& name)
{
    const auto it = Catalogue().constFind(name);
    return it == Catalogue().cend() ? QSize() : it->size;
}

QImage DrawPicture(const QString& name, qreal scale)
{
    const auto it = Catalogue().constFind(name);
    if (it == Catalogue().cend() || scale <= 0) return {};
    return Canvas::Draw(it->size, scale, it->paint);
}
