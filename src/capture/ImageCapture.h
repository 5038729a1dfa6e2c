#pragma once

#include "CaptureGate.h"
#include "ClipItem.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <optional>

// The image entries of the capture: decoded, titled, re-encoded as PNG and stored off the main
// thread, in the order they were copied, and never while a menu, dialog or alert is open.
class ImageCapture {
public:
    ImageCapture();
    ~ImageCapture();
    ImageCapture(const ImageCapture&) = delete;
    ImageCapture& operator=(const ImageCapture&) = delete;

    // Main thread: the entry keeps the time and application taken at the poll; its bytes are the
    // image as copied.
    void add(ClipItem item, const QByteArray& bytes);
    // Main thread, at a poll that finds nothing open: entries held back may be stored now.
    void resume();
    // Main thread: waits until every image added so far is stored, or held back because a menu,
    // dialog or alert is open; those are stored after the next resume.
    void finish();

private:
    // Runs on the worker: what capture stores for these bytes.
    static ClipItem prepared(ClipItem item, const QByteArray& bytes);
    static std::optional<QByteArray> pngData(const QImage& image);
    static QString imageSizeLabel(QSize size);
    void store(ClipItem item);

    CaptureGate gate_;
    QMutex heldMutex_;
    QList<ClipItem> held_;
    // Decoding and re-encoding a large screenshot takes longer than the main thread may be
    // blocked; one worker keeps the images in the order they were copied.
    QThreadPool worker_;
};
