// The catalogue of pictures and their logical sizes.
#include "resources/pictures/pictures.h"

#include <QHash>

namespace {
const QHash<QString, QSize>& Catalogue()
{
    static const QHash<QString, QSize> sizes = [] {
        QHash<QString, QSize> s;
        for (const char* n : {"1010", "1011", "1012"}) s.insert(QString("bitmaps/") + n, {100, 100});
        for (const char* n : {"1220", "1221"}) s.insert(QString("bitmaps/") + n, {8, 8});
        for (const char* n : {"1300", "1301"}) s.insert(QString("bitmaps/") + n, {5, 5});
        for (const char* n : {"1120", "1121", "1130", "1131", "1400", "1401", "1402", "3400", "3401", "3402"})
            s.insert(QString("bitmaps/") + n, {32, 32});
        s.insert("bitmaps/1403", {30, 30});
        s.insert("bitmaps/1500", {14, 14});
        s.insert("bitmaps/1506", {96, 34});
        for (const char* n : {"1503", "3503", "5503", "1504", "3504", "5504", "1001", "3001", "5001", "1002",
                              "3002", "5002", "1003", "3003", "5003", "1998", "3998", "5998"})
            s.insert(QString("bitmaps/") + n, {64, 40});
        for (const char* n : {"1505", "3505", "5505"}) s.insert(QString("bitmaps/") + n, {96, 32});
        s.insert("cursors/100", {32, 32});
        s.insert("icons/ICON_1", {32, 32});
        return s;
    }();
    return sizes;
}
}  // namespace

QStringList PictureNames()
{
    QStringList names = Catalogue().keys();
    names.sort();
    return names;
}

QSize PictureSize(const QString& name) { return Catalogue().value(name); }
