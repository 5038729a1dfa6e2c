#include "Storage.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Korvela"));
    app.setQuitOnLastWindowClosed(false);
    Storage::shared();
    return app.exec();
}
