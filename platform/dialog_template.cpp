#include "platform/dialog_template.h"

#include "platform/resources.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
unsigned StyleOf(const QJsonValue& value)
{
    if (value.isString()) return value.toString().toUInt(nullptr, 0);
    return unsigned(value.toInteger());
}

QRect RectOf(const QJsonObject& object)
{
    return QRect(object.value("x").toInt(), object.value("y").toInt(), object.value("cx").toInt(),
                 object.value("cy").toInt());
}
}  // namespace

std::optional<TDialogTemplate> TDialogTemplate::FromData(const QJsonDocument& data)
{
    if (!data.isObject()) return std::nullopt;
    const QJsonObject object = data.object();
    TDialogTemplate result;
    result.rect = RectOf(object);
    result.className = object.value("class").toString();
    result.caption = object.value("caption").toString();
    result.style = StyleOf(object.value("style"));
    for (const QJsonValue& value : object.value("controls").toArray()) {
        const QJsonObject control = value.toObject();
        TControlTemplate item;
        item.id = control.value("id").toInt(-1);
        item.className = control.value("class").toString();
        item.text = control.value("text").toString();
        item.name = control.value("name").toString();
        item.rect = RectOf(control);
        item.style = StyleOf(control.value("style"));
        result.controls.push_back(item);
    }
    return result;
}

std::optional<TDialogTemplate> TDialogTemplate::Load(const QString& name) { return FromData(LoadDialogData(name)); }

QRect DialogUnitsToPixels(const QRect& units)
{
    return QRect(DialogUnitsToPixelsX(units.x()), DialogUnitsToPixelsY(units.y()),
                 DialogUnitsToPixelsX(units.width()), DialogUnitsToPixelsY(units.height()));
}
