/*
 * Plays the part of other applications on the test's X clipboard. Each copy writes its contents to
 * numbered files in a clipboard subfolder and starts an owner program on them, either xclip or a
 * test owner. takeOwnership then waits until the X server reports a new, live owner of CLIPBOARD.
 * The started owners are kept in owners_. Each read runs xclip once in the client environment, as
 * a pasting application would.
 */
#include "ClipboardDriver.h"

#include "ShortCommand.h"
#include "TestDesktop.h"
#include "Waiting.h"

#include <QDir>
#include <QFile>

ClipboardDriver::ClipboardDriver(const TestDesktop& desktop, const QString& workFolder)
    : desktop_(desktop), folder_(QDir(workFolder).filePath(QStringLiteral("clipboard"))) {
    QDir().mkpath(folder_);
}

QString ClipboardDriver::writeFile(const QByteArray& bytes) {
    // Pre-increment numbers the files from 1 across the driver's whole life, so no copy overwrites
    // another's contents.
    const QString path = QDir(folder_).filePath(QStringLiteral("content-%1").arg(++files_));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

bool ClipboardDriver::takeOwnership(const QString& program, const QStringList& arguments) {
    // The owner from before the start is remembered, so a selection still held by an earlier copy
    // does not count as this copy's success.
    const unsigned long before = desktop_.inspector().selectionOwner("CLIPBOARD");
    auto owner = std::make_unique<ChildProcess>(program, arguments, desktop_.clientEnvironment());
    // files_ already counts this copy's files, because the argument list is built before this
    // call: two formats written as content-1 and content-2 give owner-2.log.
    owner->setOutputPath(QDir(folder_).filePath(QStringLiteral("owner-%1.log").arg(files_)));
    if (!owner->start())
        return false;
    // This reference stays valid after the move, since the vector moves only the unique_ptr and
    // not the ChildProcess itself.
    ChildProcess& started = *owner;
    owners_.push_back(std::move(owner));
    return waiting::until(
        [&] {
            const unsigned long now = desktop_.inspector().selectionOwner("CLIPBOARD");
            // isRunning rules out an owner that took the selection and then quit.
            return now != 0 && now != before && started.isRunning();
        },
        waiting::uiTimeout);
}

bool ClipboardDriver::copyText(const QString& text) {
    // -quiet keeps xclip in the foreground, so the started process is the owner that isRunning
    // watches.
    return takeOwnership(QStringLiteral("xclip"),
                         {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                          QStringLiteral("clipboard"), QStringLiteral("-i"),
                          writeFile(text.toUtf8())});
}

bool ClipboardDriver::copyAs(const QString& type, const QByteArray& bytes) {
    return takeOwnership(QStringLiteral("xclip"),
                         {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                          QStringLiteral("clipboard"), QStringLiteral("-t"), type,
                          QStringLiteral("-i"), writeFile(bytes)});
}

QStringList ClipboardDriver::ownerArguments(const Formats& formats) {
    QStringList arguments;
    for (const auto& [type, bytes] : formats)
        arguments << type + QLatin1Char('=') + writeFile(bytes);
    return arguments;
}

bool ClipboardDriver::copyFormats(const Formats& formats, const QStringList& ownerOptions) {
    return takeOwnership(QStringLiteral(KORVELA_E2E_CLIPBOARD_OWNER),
                         ownerOptions + ownerArguments(formats));
}

bool ClipboardDriver::copyFormatsListedLate(const Formats& targets,
                                            std::chrono::milliseconds late) {
    return takeOwnership(QStringLiteral(KORVELA_E2E_X11_CLIPBOARD_OWNER),
                         QStringList{QStringLiteral("--formats-late=%1").arg(late.count())} +
                             ownerArguments(targets));
}

QByteArray ClipboardDriver::read(const QString& type) const {
    return ShortCommand::run(QStringLiteral("xclip"),
                             {QStringLiteral("-o"), QStringLiteral("-selection"),
                              QStringLiteral("clipboard"), QStringLiteral("-t"), type},
                             desktop_.clientEnvironment())
        .output;
}

QString ClipboardDriver::text() const {
    return QString::fromUtf8(read(QStringLiteral("UTF8_STRING")));
}

QStringList ClipboardDriver::targets() const {
    // Each target comes on its own line; empty lines, such as the one after the final newline, are
    // dropped.
    return QString::fromUtf8(read(QStringLiteral("TARGETS")))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
