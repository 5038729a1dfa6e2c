#include "SystemPasteboard.h"

#include "FileURLList.h"
#include "PasteboardType.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

namespace {

const QString uriList = QStringLiteral("text/uri-list");
const QString gnomeCopiedFiles = QStringLiteral("x-special/gnome-copied-files");
const QString applicationRtf = QStringLiteral("application/rtf");

QClipboard* clipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::clipboard()
               : nullptr;
}

const QMimeData* current() {
    QClipboard* board = clipboard();
    return board ? board->mimeData(QClipboard::Clipboard) : nullptr;
}

// Whether a format is content rather than X11 selection bookkeeping (TARGETS, MULTIPLE,
// TIMESTAMP, SAVE_TARGETS and the like).
bool isContentType(const QString& format) {
    // X11 names its selection bookkeeping targets in capitals only; content types are MIME names
    // or the dotted and "x-" names some applications use as markers, all with lowercase letters.
    return std::any_of(format.cbegin(), format.cend(), [](QChar c) { return c.isLower(); });
}

QMimeData* mimeDataOf(const PasteboardContents& contents) {
    auto* mime = new QMimeData;
    if (contents.fileURLs) {
        mime->setData(uriList, FileURLList::toUriList(*contents.fileURLs));
        mime->setData(gnomeCopiedFiles, FileURLList::toGnomeCopiedFiles(*contents.fileURLs));
    }
    if (contents.string)
        mime->setText(*contents.string);
    if (contents.rtf)
        mime->setData(PasteboardType::rtf, *contents.rtf);
    if (contents.png)
        mime->setData(PasteboardType::png, *contents.png);
    return mime;
}

} // namespace

SystemPasteboard::SystemPasteboard() {
    if (QClipboard* board = clipboard())
        ownerChanges_ =
            QObject::connect(board, &QClipboard::dataChanged, [this] { ++changeCount_; });
}

SystemPasteboard::~SystemPasteboard() {
    QObject::disconnect(ownerChanges_);
}

qint64 SystemPasteboard::changeCount() const {
    return changeCount_;
}

QStringList SystemPasteboard::types() const {
    const QMimeData* mime = current();
    if (!mime)
        return {};
    QStringList types = mime->formats();
    types.removeIf([](const QString& format) { return !isContentType(format); });
    return types;
}

// Each reader below asks the owner for one format at most: on X11 an owner that never answers
// costs Qt's whole time-out per format asked.

QList<QUrl> SystemPasteboard::fileURLs() const {
    const QMimeData* mime = current();
    if (!mime)
        return {};
    const QStringList formats = mime->formats();
    if (formats.contains(uriList))
        return FileURLList::fromUriList(mime->data(uriList));
    if (formats.contains(gnomeCopiedFiles))
        return FileURLList::fromGnomeCopiedFiles(mime->data(gnomeCopiedFiles));
    return {};
}

std::optional<QString> SystemPasteboard::string() const {
    const QMimeData* mime = current();
    if (!mime || !mime->hasText())
        return std::nullopt;
    return mime->text();
}

std::optional<QByteArray> SystemPasteboard::data(const QString& type) const {
    const QMimeData* mime = current();
    if (!mime)
        return std::nullopt;
    const QStringList formats = mime->formats();
    QString offered = type;
    if (!formats.contains(offered) && type == PasteboardType::rtf)
        offered = applicationRtf;
    if (!formats.contains(offered))
        return std::nullopt;
    // A transfer that failed or timed out also arrives as no bytes; neither is content.
    QByteArray bytes = mime->data(offered);
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

void SystemPasteboard::write(const PasteboardContents& contents) {
    // Taking the clipboard raises dataChanged, which moves the count like any other owner's copy.
    if (QClipboard* board = clipboard())
        board->setMimeData(mimeDataOf(contents), QClipboard::Clipboard);
}

void SystemPasteboard::writePrimarySelection(const PasteboardContents& contents) {
    QClipboard* board = clipboard();
    if (board && board->supportsSelection())
        board->setMimeData(mimeDataOf(contents), QClipboard::Selection);
}
