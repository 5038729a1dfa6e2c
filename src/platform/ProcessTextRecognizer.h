#pragma once

#include "TextRecognizer.h"

#include <QString>

#include <chrono>
#include <mutex>
#include <sys/types.h>

// Recognition in a helper process, so that the engine's models and a page's working images never
// weigh on the program's own memory, and a crash inside the engine costs only that one image.
// The helper starts on the first call, serves the calls one at a time and ends with release();
// one that dies, answers garbage or takes longer than the time limit is ended and the image gets
// no text; the next call starts a new one.
class ProcessTextRecognizer : public TextRecognizer {
public:
    static constexpr std::chrono::milliseconds defaultTimeLimit = std::chrono::seconds(60);

    // Without a helper path, the helper installed with the program.
    explicit ProcessTextRecognizer(QString helperPath = {},
                                   std::chrono::milliseconds timeLimit = defaultTimeLimit);
    ~ProcessTextRecognizer() override;
    ProcessTextRecognizer(const ProcessTextRecognizer&) = delete;
    ProcessTextRecognizer& operator=(const ProcessTextRecognizer&) = delete;

    QStringList recognizeLines(const QImage& image) override;
    void release() override;

    // The running helper's process id; 0 when none runs.
    pid_t helperProcessID();

    // Next to the program, else where installation puts it relative to the program.
    static QString installedHelper();

private:
    bool start();
    void stop();

    std::mutex mutex_;
    const QString helperPath_;
    const std::chrono::milliseconds timeLimit_;
    pid_t helper_ = 0;
    int socket_ = -1;
};
