#pragma once

#include "InstalledDouble.h"
#include "Pasteboard.h"

#include <QHash>

// A clipboard held in memory. Tests put contents on it as another application would (each put
// moves the change count) and read back what the program wrote.
class FakePasteboard : public InstalledDouble<Pasteboard> {
public:
    struct Offer {
        QStringList extraTypes; // formats offered beyond those implied by the fields below
        QList<QUrl> fileURLs;
        std::optional<QString> string;
        QHash<QString, QByteArray> data; // by PasteboardType name
    };

    // Replaces the contents as another application's copy does.
    void put(const Offer& offer);

    qint64 changeCount() const override { return changeCount_; }
    QStringList types() const override;
    QList<QUrl> fileURLs() const override { return offer_.fileURLs; }
    std::optional<QString> string() const override { return offer_.string; }
    std::optional<QByteArray> data(const QString& type) const override;
    void write(const PasteboardContents& contents) override;
    void writePrimarySelection(const PasteboardContents& contents) override {
        primarySelection_ = contents;
        ++primarySelectionWriteCount_;
    }

    // What the last write() put on the clipboard, and how many writes there were.
    const std::optional<PasteboardContents>& lastWrite() const { return lastWrite_; }
    int writeCount() const { return writeCount_; }
    const std::optional<PasteboardContents>& primarySelection() const { return primarySelection_; }
    int primarySelectionWriteCount() const { return primarySelectionWriteCount_; }

private:
    Offer offer_;
    qint64 changeCount_ = 0;
    std::optional<PasteboardContents> lastWrite_;
    int writeCount_ = 0;
    std::optional<PasteboardContents> primarySelection_;
    int primarySelectionWriteCount_ = 0;
};
