#pragma once
// The program's pictures, drawn from code in the classic 16 colours.
//
// Names are resource paths without the extension: "bitmaps/1010" (dial face),
// "cursors/100" (no-entry cursor), "icons/ICON_1" (program icon). At scale 1 a picture has
// its logical size exactly, pixel for pixel; a larger scale draws the same picture at that
// many device pixels per logical pixel (for high-density screens), never by resampling.

#include <QImage>
#include <QSize>
#include <QStringList>

// Every name DrawPicture knows.
QStringList PictureNames();

// The logical size of a picture, or an empty size for an unknown name.
QSize PictureSize(const QString& name);

// The picture drawn at the given scale (device pixels per logical pixel), or a null image
// for an unknown name.
QImage DrawPicture(const QString& name, qreal scale = 1.0);
