// A window that receives pastes for the end-to-end tests: an editor that keeps its whole text in
// a file, rewritten at every change, with the application identity given on its command line.
//
//   e2e_paste_target --output FILE --wm-class CLASS [--application-id ID]

#include <QApplication>
#include <QCommandLineParser>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

void writeText(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text.toUtf8());
        file.commit();
    }
}

// Set after Qt created the window and before it is mapped, which is when window managers and
// the program under test read them.
void setIdentity(WId window, const QByteArray& wmClass, const QByteArray& applicationID) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return;
    XClassHint hint{const_cast<char*>(wmClass.constData()), const_cast<char*>(wmClass.constData())};
    XSetClassHint(display, window, &hint);
    if (!applicationID.isEmpty()) {
        XChangeProperty(display, window, XInternAtom(display, "_GTK_APPLICATION_ID", False),
                        XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(applicationID.constData()),
                        applicationID.size());
    }
    XFlush(display);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption output(QStringLiteral("output"), QStringLiteral("text file"),
                                    QStringLiteral("path"));
    const QCommandLineOption wmClass(QStringLiteral("wm-class"), QStringLiteral("WM_CLASS"),
                                     QStringLiteral("class"));
    const QCommandLineOption applicationID(QStringLiteral("application-id"),
                                           QStringLiteral("_GTK_APPLICATION_ID"),
                                           QStringLiteral("id"));
    parser.addOptions({output, wmClass, applicationID});
    parser.process(app);
    const QString outputPath = parser.value(output);
    if (outputPath.isEmpty() || parser.value(wmClass).isEmpty())
        return 2;

    QPlainTextEdit editor;
    editor.setWindowTitle(parser.value(wmClass));
    editor.resize(480, 240);
    setIdentity(editor.winId(), parser.value(wmClass).toUtf8(),
                parser.value(applicationID).toUtf8());
    QObject::connect(&editor, &QPlainTextEdit::textChanged,
                     [&] { writeText(outputPath, editor.toPlainText()); });
    editor.show();
    editor.setFocus();
    QTimer::singleShot(0, [&] { writeText(outputPath, editor.toPlainText()); });
    return app.exec();
}
