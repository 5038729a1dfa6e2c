#pragma once

#include "Pasteboard.h"

#include <QMetaObject>

#include <atomic>
#include <memory>

class X11ClipboardReader;

// The desktop's CLIPBOARD selection. Writes go through QClipboard. On X11 the change count and
// the reads of other clients' copies come from an X connection of our own (X11ClipboardReader),
// so that an owner that answers slowly or never stalls a read briefly, once per change; what
// this process owns itself, and everything on other platforms (offscreen), is read through
// QClipboard, where the change count moves on every owner change Qt reports.
class SystemPasteboard : public Pasteboard {
public:
    SystemPasteboard();
    ~SystemPasteboard() override;
    SystemPasteboard(const SystemPasteboard&) = delete;
    SystemPasteboard& operator=(const SystemPasteboard&) = delete;

    qint64 changeCount() const override;
    QStringList types() const override;
    QList<QUrl> fileURLs() const override;
    std::optional<QString> string() const override;
    std::optional<QByteArray> data(const QString& type) const override;
    void write(const PasteboardContents& contents) override;
    void writePrimarySelection(const PasteboardContents& contents) override;

private:
    // The reader when another X client holds the clipboard; nullptr when Qt has it to hand.
    X11ClipboardReader* foreignOwner() const;
    QStringList formats() const;
    std::optional<QByteArray> bytes(const QString& format) const;

    std::unique_ptr<X11ClipboardReader> x11_;
    std::atomic<qint64> changeCount_ = 0;
    QMetaObject::Connection ownerChanges_;
};
