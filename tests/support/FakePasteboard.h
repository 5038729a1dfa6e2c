#pragma once

#include "InstalledDouble.h"
#include "Pasteboard.h"

#include <QHash>

#include <functional>

// A clipboard held in memory. Tests put contents on it as another application would (each put
// moves the change count) and read back what the program wrote.
class FakePasteboard : public InstalledDouble<Pasteboard> {
public:
    struct Offer {
        QStringList extraTypes; // formats offered beyond those implied by the fields below
        QList<QUrl> fileURLs;
        std::optional<QString> string;
        QHash<QString, QByteArray> data; // by PasteboardType name
        // As an owner that never answered the request for its formats: types() lists none,
        // while the contents can still be read.
        bool typesUnanswered = false;
    };

    // Replaces the contents as another application's copy does.
    void put(const Offer& offer);
    // Runs before every read of the contents (not of the types): lets a test make another copy
    // in the middle of a capture, as another application may.
    void setBeforeContentRead(std::function<void()> hook) { beforeContentRead_ = std::move(hook); }

    qint64 changeCount() const override { return changeCount_; }
    QStringList types() const override;
    QList<QUrl> fileURLs() const override;
    std::optional<QString> string() const override;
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
    void contentRead() const;

    Offer offer_;
    std::function<void()> beforeContentRead_;
    qint64 changeCount_ = 0;
    std::optional<PasteboardContents> lastWrite_;
    int writeCount_ = 0;
    std::optional<PasteboardContents> primarySelection_;
    int primarySelectionWriteCount_ = 0;
};
