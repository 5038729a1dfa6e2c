#pragma once

#include <QByteArray>
#include <QImage>
#include <QSet>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <memory>
#include <optional>

class Pasteboard;
class QTimer;
struct ClipItem;

// Notices every new copy on the clipboard and records it in the history, under the capture rules:
// marked and excluded copies are skipped; otherwise the first of file URLs, non-blank plain text
// (with its RTF) or a PNG/TIFF image of at most 10 MiB becomes one entry. Lives on the main thread.
class ClipboardMonitor {
public:
    // Takes the clipboard's change count now: what it holds at launch is never recorded.
    ClipboardMonitor();
    ~ClipboardMonitor();
    ClipboardMonitor(const ClipboardMonitor&) = delete;
    ClipboardMonitor& operator=(const ClipboardMonitor&) = delete;

    // Polls the clipboard every half second until stop().
    void start();
    // Stops polling and waits for an image still being encoded to be stored, so that no capture
    // is left half done when the application ends.
    void stop();

    // One poll, as the timer runs it: captures when the change count has moved since the last
    // poll. While a popup menu or a modal dialog is open it does nothing; the first poll after it
    // closes sees the change by the count.
    void tick();

private:
    void capture(Pasteboard& pasteboard);
    static const QSet<QString>& concealedTypes();
    static void storeImage(ClipItem item, const QByteArray& bytes);
    static std::optional<QByteArray> pngData(const QImage& image);
    static QString imageSizeLabel(QSize size);

    std::unique_ptr<QTimer> timer_;
    qint64 lastChangeCount_;
    // Decoding and re-encoding a large screenshot takes longer than the main thread may be
    // blocked; one worker keeps the images in the order they were copied.
    QThreadPool imageWork_;
};
