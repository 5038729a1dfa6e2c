#include "PasteTarget.h"

#include "TestDesktop.h"
#include "Waiting.h"

#include <QDir>
#include <QFile>

namespace {

// What a target received, and what its program said, by the target's name.
QString fileIn(const QString& workFolder, const QString& name, const char* suffix) {
    return QDir(workFolder).filePath(name + QLatin1String(suffix));
}

QStringList editorArguments(const QString& workFolder, const PasteTarget::Identity& identity) {
    QStringList arguments{QStringLiteral("--output"), fileIn(workFolder, identity.wmClass, ".text"),
                          QStringLiteral("--wm-class"), identity.wmClass};
    if (!identity.applicationID.isEmpty())
        arguments << QStringLiteral("--application-id") << identity.applicationID;
    return arguments;
}

} // namespace

PasteTarget::PasteTarget(const TestDesktop& desktop, const QString& workFolder,
                         const Identity& identity)
    : PasteTarget(desktop, workFolder, identity.wmClass, QStringLiteral(KORVELA_E2E_PASTE_TARGET),
                  editorArguments(workFolder, identity)) {
}

// The shell turns off line editing and echo, so each pasted character reaches the file at once
// and nothing but the paste does; the file appears once the terminal is ready for input.
PasteTarget::PasteTarget(const TestDesktop& desktop, const QString& workFolder,
                         const Terminal& terminal)
    : PasteTarget(desktop, workFolder, terminal.program, terminal.program,
                  {QStringLiteral("-e"), QStringLiteral("sh"), QStringLiteral("-c"),
                   QStringLiteral("stty -icanon -echo && exec cat > \"$0\""),
                   fileIn(workFolder, terminal.program, ".text")}) {
}

PasteTarget::PasteTarget(const TestDesktop& desktop, const QString& workFolder, const QString& name,
                         const QString& program, const QStringList& arguments)
    : desktop_(desktop), textPath_(fileIn(workFolder, name, ".text")),
      process_(std::make_unique<ChildProcess>(program, arguments, desktop.clientEnvironment())) {
    process_->setOutputPath(fileIn(workFolder, name, ".log"));
}

bool PasteTarget::open() {
    if (!process_->start())
        return false;
    const auto window = waiting::until(
        [&] { return desktop_.windowTree().clientWindowOf(process_->pid()); }, waiting::uiTimeout);
    // The text file appears once the editor is ready to take input.
    if (!window || !waiting::until([&] { return QFile::exists(textPath_); }, waiting::uiTimeout))
        return false;
    window_ = window->id;
    return true;
}

QString PasteTarget::text() const {
    QFile file(textPath_);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
