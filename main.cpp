// Zentu: a clock puzzle of nine two-handed dials and four pins.
#include "app/puzzle_app.h"
#include "app/puzzle_window.h"
#include "platform/frame.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qtApplication(argc, argv);
    QApplication::setApplicationName("Zentu");
    QApplication::setApplicationVersion("1.0");
    QApplication::setDesktopFileName("io.github.zentu.Zentu");
    TPuzzleApp application;
    application.Run();
    delete FrameOf(application.MainWindow());
    return 0;
}
