#include "TestRecognizer.h"

#include "OCRService.h"
#include "TestImages.h"

namespace {

// No test image has this size: it marks the recognition that drain() waits for.
const QSize markerSize(3, 1);

} // namespace

TestRecognizer& TestRecognizer::instance() {
    static TestRecognizer recognizer;
    return recognizer;
}

QStringList TestRecognizer::recognizeLines(const QImage& image) {
    if (image.size() == markerSize) {
        drained_.release();
        return {};
    }
    return FakeTextRecognizer::recognizeLines(image);
}

// Recognitions run one at a time in the order asked for, so once the marker is seen every
// recognition asked for before it has ended, its text stored.
bool TestRecognizer::drain() {
    OCRService::recognize(TestImages::encoded(TestImages::pattern(markerSize), "PNG"), -1);
    return drained_.tryAcquire(1, 60'000);
}

bool TestRecognizer::reset() {
    const bool drained = drain();
    setRule(nullptr);
    baseline_ = imagesSeen().size();
    return drained;
}

QList<QSize> TestRecognizer::imagesSinceReset() const {
    return imagesSeen().mid(baseline_);
}
