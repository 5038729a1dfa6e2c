#include "SystemPasteboard.h"

#include "FileURLList.h"
#include "PasteboardType.h"
#include "X11ClipboardReader.h"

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

SystemPasteboard::SystemPasteboard() : x11_(X11ClipboardReader::open()) {
    QClipboard* board = clipboard();
    if (board && !x11_)
        ownerChanges_ =
            QObject::connect(board, &QClipboard::dataChanged, [this] { ++changeCount_; });
}

SystemPasteboard::~SystemPasteboard() {
    QObject::disconnect(ownerChanges_);
}

qint64 SystemPasteboard::changeCount() const {
    return x11_ ? x11_->changeCount() : changeCount_.load();
}

X11ClipboardReader* SystemPasteboard::foreignOwner() const {
    return x11_ && !x11_->ownedByThisProcess() ? x11_.get() : nullptr;
}

// An owner that did not answer has no formats: it offers nothing.
QStringList SystemPasteboard::formats() const {
    if (X11ClipboardReader* owner = foreignOwner())
        return owner->formats().value_or(QStringList{});
    const QMimeData* mime = current();
    return mime ? mime->formats() : QStringList{};
}

std::optional<QByteArray> SystemPasteboard::bytes(const QString& format) const {
    if (X11ClipboardReader* owner = foreignOwner())
        return owner->read(format);
    const QMimeData* mime = current();
    if (!mime)
        return std::nullopt;
    return mime->data(format);
}

QStringList SystemPasteboard::types() const {
    QStringList types = formats();
    types.removeIf([](const QString& format) { return !isContentType(format); });
    return types;
}

// Each reader below asks the owner for one format at most.

QList<QUrl> SystemPasteboard::fileURLs() const {
    const QStringList offered = formats();
    if (offered.contains(uriList))
        return FileURLList::fromUriList(bytes(uriList).value_or(QByteArray{}));
    if (offered.contains(gnomeCopiedFiles))
        return FileURLList::fromGnomeCopiedFiles(bytes(gnomeCopiedFiles).value_or(QByteArray{}));
    return {};
}

std::optional<QString> SystemPasteboard::string() const {
    if (X11ClipboardReader* owner = foreignOwner())
        return owner->text();
    const QMimeData* mime = current();
    if (!mime || !mime->hasText())
        return std::nullopt;
    return mime->text();
}

std::optional<QByteArray> SystemPasteboard::data(const QString& type) const {
    const QStringList offered = formats();
    QString format = type;
    if (!offered.contains(format) && type == PasteboardType::rtf)
        format = applicationRtf;
    if (!offered.contains(format))
        return std::nullopt;
    // A transfer that failed or timed out also arrives as no bytes; neither is content.
    std::optional<QByteArray> read = bytes(format);
    if (!read || read->isEmpty())
        return std::nullopt;
    return read;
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
