// Owns the clipboard with several formats at once, which xclip cannot offer, until another
// client takes it over.
//
//   e2e_clipboard_owner TYPE=FILE [TYPE=FILE ...]
//
// Each FILE holds the bytes offered for its TYPE, e.g. text/plain and
// x-kde-passwordManagerHint, or text/plain and text/rtf.

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    auto* content = new QMimeData;
    const QStringList arguments = app.arguments().mid(1);
    for (const QString& argument : arguments) {
        const qsizetype separator = argument.indexOf(QLatin1Char('='));
        QFile file(argument.mid(separator + 1));
        if (separator <= 0 || !file.open(QIODevice::ReadOnly))
            return 2;
        content->setData(argument.left(separator), file.readAll());
    }
    if (arguments.isEmpty())
        return 2;

    QClipboard* clipboard = QGuiApplication::clipboard();
    QObject::connect(clipboard, &QClipboard::dataChanged, [&] {
        if (!clipboard->ownsClipboard())
            app.quit();
    });
    clipboard->setMimeData(content);
    return app.exec();
}
