#pragma once

#include "PasteboardContents.h"
#include "PlatformService.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// The general pasteboard: the desktop's clipboard. Reads are of what the clipboard holds now; an
// owner that does not answer in time offers nothing, and is asked nothing more until the next
// change.
class Pasteboard : public PlatformService<Pasteboard> {
public:
    virtual ~Pasteboard() = default;

    // The system clipboard (the X11 CLIPBOARD selection).
    static Pasteboard& system();

    // Moves on every change of the clipboard's owner, our own writes included. A count that moved
    // while reading says the reads may mix two owners' contents.
    virtual qint64 changeCount() const = 0;
    // The formats present, as MIME names only (no X11 bookkeeping targets); none when the owner
    // did not tell them.
    virtual QStringList types() const = 0;
    // file:// URLs only, in clipboard order; empty when none.
    virtual QList<QUrl> fileURLs() const = 0;
    // Plain text, when the clipboard offers one.
    virtual std::optional<QString> string() const = 0;
    // The bytes of one format (PasteboardType), when offered.
    virtual std::optional<QByteArray> data(const QString& type) const = 0;
    // Replaces the whole clipboard with these contents.
    virtual void write(const PasteboardContents& contents) = 0;
    // Puts the same contents on the primary selection, what terminals paste with Shift+Insert.
    // Leaves the clipboard and its change count alone.
    virtual void writePrimarySelection(const PasteboardContents& contents) = 0;
};
