// Build tool: writes the named pictures as PNG files below an output folder, so that the
// build can embed them. Usage: zentu_make_pictures OUTDIR NAME...
#include "resources/pictures/pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTDIR NAME...\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        const QString name = QString::fromLocal8Bit(argv[i]);
        const QImage picture = DrawPicture(name);
        const QString path = out.filePath(name + ".png");
        if (picture.isNull() || !QDir().mkpath(QFileInfo(path).path()) || !picture.save(path, "PNG")) {
            std::fprintf(stderr, "cannot draw or write picture %s\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
