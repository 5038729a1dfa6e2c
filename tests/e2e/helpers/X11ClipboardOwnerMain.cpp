// Owns the clipboard as a plain X client that answers each request on its own schedule, which a
// Qt program, answering one request after another on its one thread, cannot imitate: the list of
// its formats comes late, every content at once.
//
//   e2e_x11_clipboard_owner --formats-late=MS TARGET=FILE [TARGET=FILE ...]
//
// Each FILE holds the bytes offered for its X target (UTF8_STRING for a text). It runs until it
// is ended.

#include "X11TestClipboardOwner.h"

#include <QFile>
#include <QString>

#include <X11/Xlib.h>

#include <unistd.h>

namespace {

// Answers late to a requestor that has gone away are refused by the server; that is no reason
// to stop.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const QString lateOption = QStringLiteral("--formats-late=");
    if (argc < 3 || !QString::fromLocal8Bit(argv[1]).startsWith(lateOption))
        return 2;
    const auto late =
        std::chrono::milliseconds(QString::fromLocal8Bit(argv[1]).mid(lateOption.size()).toLong());
    X11TestClipboardOwner::Formats formats;
    for (int i = 2; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const qsizetype separator = argument.indexOf(QLatin1Char('='));
        QFile file(argument.mid(separator + 1));
        if (separator <= 0 || !file.open(QIODevice::ReadOnly))
            return 2;
        formats.append({argument.left(separator).toLatin1(), file.readAll()});
    }
    XSetErrorHandler(ignoreError);
    X11TestClipboardOwner owner(formats, X11TestClipboardOwner::Answers::formatsLate, late);
    if (!owner.take())
        return 1;
    for (;;)
        pause();
}
