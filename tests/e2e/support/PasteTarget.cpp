#include "PasteTarget.h"

#include "TestDesktop.h"
#include "Waiting.h"

#include <QDir>
#include <QFile>

PasteTarget::PasteTarget(const TestDesktop& desktop, const QString& workFolder,
                         const Identity& identity)
    : desktop_(desktop),
      textPath_(QDir(workFolder).filePath(identity.wmClass + QStringLiteral(".text"))) {
    QStringList arguments{QStringLiteral("--output"), textPath_, QStringLiteral("--wm-class"),
                          identity.wmClass};
    if (!identity.applicationID.isEmpty())
        arguments << QStringLiteral("--application-id") << identity.applicationID;
    process_ = std::make_unique<ChildProcess>(QStringLiteral(KORVELA_E2E_PASTE_TARGET), arguments,
                                              desktop_.clientEnvironment());
    process_->setOutputPath(QDir(workFolder).filePath(identity.wmClass + QStringLiteral(".log")));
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
