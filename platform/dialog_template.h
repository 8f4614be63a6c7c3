#pragma once
// A dialog template: the dialog's place, size, class, caption and style, and its controls,
// in dialog units. Kept as data among the resources and read here.

#include <QJsonDocument>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

struct TControlTemplate {
    int id = -1;
    QString className;  // "BorBtn", "BorShade", "static", "button", "edit"; compared without regard to case
    QString text;
    QString name;  // what screen readers call the control, where its text does not say
    QRect rect;  // dialog units
    unsigned style = 0;
};

struct TDialogTemplate {
    QRect rect;  // dialog units; the client area
    QString className;
    QString caption;
    unsigned style = 0;
    std::vector<TControlTemplate> controls;

    // The dialog is a popup without caption bar or frame.
    bool IsCaptionless() const { return (style & 0x00C00000u) == 0; }

    static std::optional<TDialogTemplate> FromData(const QJsonDocument& data);
    // Looks a template up among the resources by number or name (without regard to case).
    static std::optional<TDialogTemplate> Load(const QString& name);
};

// The one conversion from dialog units to pixels: the classic system font's base units,
// four horizontal and eight vertical dialog units to a character cell of 8 by 16 pixels.
inline int DialogUnitsToPixelsX(int units) { return units * 2; }
inline int DialogUnitsToPixelsY(int units) { return units * 2; }
QRect DialogUnitsToPixels(const QRect& units);
