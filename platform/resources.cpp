#include "platform/resources.h"

#include "resources/pictures/pictures.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPixmap>

namespace {
QJsonDocument ReadJson(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll());
}
}  // namespace

QImage LoadBitmap(int id, qreal scale)
{
    if (scale != 1.0) {
        QImage picture = DrawPicture(QString("bitmaps/%1").arg(id), scale);
        if (picture.isNull()) return picture;
        picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(scale);
        return picture;
    }
    // Premultiplied: the format QPainter copies fastest.
    QImage image(QString(":/bitmaps/%1.png").arg(id));
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QCursor LoadCursor(int id)
{
    const QPixmap picture(QString(":/cursors/%1.png").arg(id));
    if (picture.isNull()) return QCursor();
    const QJsonArray hotSpot = ReadJson(":/data/cursors.json").object().value(QString::number(id)).toArray();
    return QCursor(picture, hotSpot.at(0).toInt(-1), hotSpot.at(1).toInt(-1));
}

QIcon LoadIcon(const QString& name) { return QIcon(QString(":/icons/%1.png").arg(name)); }

QString LoadString(int id, int maxLength)
{
    static const QJsonObject table = ReadJson(":/data/strings.json").object();
    return table.value(QString::number(id)).toString().left(maxLength);
}

QJsonDocument LoadMenuData(int id) { return ReadJson(QString(":/data/menu_%1.json").arg(id)); }

QJsonDocument LoadAcceleratorData(int id) { return ReadJson(QString(":/data/accelerators_%1.json").arg(id)); }

QJsonDocument LoadDialogData(const QString& name)
{
    return ReadJson(QString(":/data/dialogs/%1.json").arg(name.toUpper()));
}
