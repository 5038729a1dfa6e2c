#include "AppDelegate.h"
#include "ProcessMemory.h"
#include "SingleInstanceLock.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    ProcessMemory::limitArenas();
    // A second copy would show a second icon and record every copy twice. It leaves before it
    // ever connects to the display.
    SingleInstanceLock lock;
    if (!lock.acquire()) {
        const std::optional<qint64> holder = lock.holder();
        std::fprintf(stderr, "korvela: already running in this session (process %s, lock %s)\n",
                     holder ? QByteArray::number(*holder).constData() : "unknown",
                     qPrintable(lock.path()));
        return 0;
    }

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
