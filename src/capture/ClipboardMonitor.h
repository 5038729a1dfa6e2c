#pragma once

#include "ImageCapture.h"

#include <QSet>
#include <QString>

#include <memory>

class Pasteboard;
class QTimer;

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
    // is left half done when the application ends; one copied just before a menu, dialog or alert
    // opened is kept until it closes and a poll comes round.
    void stop();

    // One poll, as the timer runs it: captures when the change count has moved since the last
    // poll. While a popup menu or a modal dialog is open it does nothing, images waiting to be
    // stored included; the first poll after it closes stores them and sees the change by the count.
    void tick();

private:
    void capture(Pasteboard& pasteboard);
    // Whether the clipboard changed after the tick that started the capture.
    bool changedDuringCapture(const Pasteboard& pasteboard) const;
    static const QSet<QString>& concealedTypes();

    std::unique_ptr<QTimer> timer_;
    qint64 lastChangeCount_;
    ImageCapture images_;
};
