// Build tool: draws the program icon at the sizes a desktop's icon theme asks for and writes
// them in the icon theme's layout, OUTDIR/<N>x<N>/apps/<ICON NAME>.png.
// Usage: zentu_make_icons OUTDIR ICON_NAME SIZE...
#include "resources/pictures/pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUTDIR ICON_NAME SIZE...\n", argv[0]);
        return 2;
    }
    const QString iconName = QString::fromLocal8Bit(argv[2]);
    const int logicalSide = PictureSize("icons/ICON_1").width();
    for (int i = 3; i < argc; ++i) {
        bool isNumber = false;
        const int side = QString::fromLocal8Bit(argv[i]).toInt(&isNumber);
        // The picture is drawn at the size itself, never resampled from another size.
        const QImage icon = isNumber && side > 0 ? DrawPicture("icons/ICON_1", qreal(side) / logicalSide) : QImage();
        const QDir folder(QDir(QString::fromLocal8Bit(argv[1])).filePath(QString("%1x%1/apps").arg(side)));
        if (icon.size() != QSize(side, side) || !folder.mkpath(".") ||
            !icon.save(folder.filePath(iconName + ".png"), "PNG")) {
            std::fprintf(stderr, "cannot draw or write the %s icon\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
