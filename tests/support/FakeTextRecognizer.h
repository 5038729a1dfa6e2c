#pragma once

#include "InstalledDouble.h"
#include "TextRecognizer.h"

#include <QMutex>

#include <functional>

// Recognition by a rule the test gives (image → lines); remembers the sizes of the images seen.
class FakeTextRecognizer : public InstalledDouble<TextRecognizer> {
public:
    using Rule = std::function<QStringList(const QImage&)>;

    void setRule(Rule rule);
    QStringList recognizeLines(const QImage& image) override;
    QList<QSize> imagesSeen() const;
    void release() override;
    // How often the engine was released.
    int releases() const;

private:
    mutable QMutex mutex_;
    Rule rule_;
    QList<QSize> imagesSeen_;
    int releases_ = 0;
};
