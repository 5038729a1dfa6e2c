/*
 * Each recognition records the image size and answers through the test's rule; releases are
 * counted; one mutex guards the rule, the sizes and the count.
 */
#include "FakeTextRecognizer.h"

void FakeTextRecognizer::setRule(Rule rule) {
    QMutexLocker lock(&mutex_);
    rule_ = std::move(rule);
}

QStringList FakeTextRecognizer::recognizeLines(const QImage& image) {
    Rule rule;
    {
        QMutexLocker lock(&mutex_);
        imagesSeen_ << image.size();
        // Copied under the lock and run outside it, so a slow rule never blocks setRule or
        // imagesSeen, and a rule may call them itself.
        rule = rule_;
    }
    return rule ? rule(image) : QStringList{};
}

QList<QSize> FakeTextRecognizer::imagesSeen() const {
    QMutexLocker lock(&mutex_);
    return imagesSeen_;
}

void FakeTextRecognizer::release() {
    QMutexLocker lock(&mutex_);
    ++releases_;
}

int FakeTextRecognizer::releases() const {
    QMutexLocker lock(&mutex_);
    return releases_;
}
