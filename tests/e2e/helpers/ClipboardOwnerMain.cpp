// Owns the clipboard with several formats at once, which xclip cannot offer, until another
// client takes it over.
//
//   e2e_clipboard_owner [--stall=MS | --stall-contents=MS] TYPE=FILE [TYPE=FILE ...]
//
// Each FILE holds the bytes offered for its TYPE, e.g. text/plain and
// x-kde-passwordManagerHint, or text/plain and text/rtf. The options make it an owner that
// answers late or never: --stall serves nothing at all for MS milliseconds after taking the
// clipboard; --stall-contents lists its formats at once but takes MS milliseconds over each
// content asked for.

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QThread>

namespace {

class StallingMimeData : public QMimeData {
public:
    explicit StallingMimeData(unsigned long contentStall) : contentStall_(contentStall) {}

protected:
    QVariant retrieveData(const QString& type, QMetaType preferred) const override {
        QThread::msleep(contentStall_);
        return QMimeData::retrieveData(type, preferred);
    }

private:
    unsigned long contentStall_;
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    unsigned long stall = 0;
    unsigned long contentStall = 0;
    for (auto [option, value] : {std::pair{QStringLiteral("--stall="), &stall},
                                 std::pair{QStringLiteral("--stall-contents="), &contentStall}}) {
        if (!arguments.isEmpty() && arguments.front().startsWith(option))
            *value = arguments.takeFirst().mid(option.size()).toULong();
    }
    if (arguments.isEmpty())
        return 2;

    auto* content = new StallingMimeData(contentStall);
    for (const QString& argument : arguments) {
        const qsizetype separator = argument.indexOf(QLatin1Char('='));
        QFile file(argument.mid(separator + 1));
        if (separator <= 0 || !file.open(QIODevice::ReadOnly))
            return 2;
        content->setData(argument.left(separator), file.readAll());
    }

    QClipboard* clipboard = QGuiApplication::clipboard();
    QObject::connect(clipboard, &QClipboard::dataChanged, [&] {
        if (!clipboard->ownsClipboard())
            app.quit();
    });
    clipboard->setMimeData(content);
    QThread::msleep(stall);
    return app.exec();
}
