#include "AppDelegate.h"
#include "ProcessMemory.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    ProcessMemory::limitArenas();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvela"));
    // The program lives in the tray: closing any window never ends it.
    QApplication::setQuitOnLastWindowClosed(false);

    AppDelegate delegate;
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate,
                     &AppDelegate::applicationWillTerminate);
    QTimer::singleShot(0, &delegate, &AppDelegate::applicationDidFinishLaunching);
    return app.exec();
}
