#pragma once

#include "FakeTextRecognizer.h"

#include <QSemaphore>

// The text recognizer of the capture tests. It lives as long as the test process, because a
// recognition may still be running when a test ends, and it can wait for the recognitions asked
// for so far to end.
class TestRecognizer : public FakeTextRecognizer {
public:
    static TestRecognizer& instance();

    QStringList recognizeLines(const QImage& image) override;

    // Waits until every recognition asked for so far has ended; false when that takes too long.
    bool drain();
    // Drains, then forgets the rule and the images seen so far.
    bool reset();
    QList<QSize> imagesSinceReset() const;

private:
    TestRecognizer() = default;

    QSemaphore drained_;
    qsizetype baseline_ = 0;
};
