#pragma once

#include "Pasteboard.h"

#include <QMetaObject>

#include <atomic>

// The desktop's CLIPBOARD selection through QClipboard. The change count is our own counter: X11
// has none, so every owner change Qt reports and every write of ours moves it.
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
    std::atomic<qint64> changeCount_ = 0;
    QMetaObject::Connection ownerChanges_;
};
