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

    // The best reading of each text line found, top to bottom; empty when nothing was found.
    virtual QStringList recognizeLines(const QImage& image) = 0;
    // Frees what the engine holds (its models take tens of megabytes) until the next call,
    // which starts it again.
    virtual void release() = 0;
};
