#pragma once

#include "PlatformService.h"

#include <QImage>
#include <QStringList>

// Recognition of the text in an image, Russian and English. Slow: call it off the main thread.
// Safe to call from several threads; calls are served one at a time.
class TextRecognizer : public PlatformService<TextRecognizer> {
public:
    virtual ~TextRecognizer() = default;

    static TextRecognizer& system();

    // Time and memory grow with the pixels while the text in them stays legible: larger images
    // are handed over scaled down to this many pixels (twice a 4K screen).
    static constexpr qint64 maxPixels = 16LL * 1024 * 1024;

    // The best reading of each text line found, top to bottom; empty when nothing was found.
    virtual QStringList recognizeLines(const QImage& image) = 0;
    // Frees what the engine holds (its models take tens of megabytes) until the next call,
    // which starts it again.
    virtual void release() = 0;
};
