#pragma once

#include <QByteArray>

class QThreadPool;
class QTimer;

// Finds the text inside a newly stored image entry and attaches it to the entry, in the
// background. Nothing waits for it and nothing is told: the text is simply there for the next
// search of the history. Once no recognition has been asked for a few seconds, the engine is
// released and the memory it used given back.
class OCRService {
public:
    OCRService() = delete;

    // Returns at once, from any thread; the entry keeps no recognised text when none is found or
    // when it was deleted in the meantime.
    static void recognize(const QByteArray& imageData, qint64 clipID);

private:
    static QThreadPool& workers();
    static void recognizeNow(const QByteArray& imageData, qint64 clipID);
    static void finished();
    static QTimer& releaseTimer();
    static void releaseIfIdle();
    static void dropQueued();
};
