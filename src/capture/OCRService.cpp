#include "OCRService.h"

#include "BoundedImageReader.h"
#include "ProcessMemory.h"
#include "Storage.h"
#include "TextRecognizer.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// Guards the queue against a recognition asked for while the application is quitting, and the
// count of recognitions not yet ended.
QMutex queueMutex;
bool quitting = false;
int unfinished = 0;

// Copies come in bursts; between two of a burst the engine stays, since starting it again costs
// a tenth of a second.
constexpr auto idleBeforeRelease = 5s;

} // namespace

void OCRService::recognize(const QByteArray& imageData, qint64 clipID) {
    QThreadPool& pool = workers();
    QMutexLocker lock(&queueMutex);
    // The process is ending: a recognition queued now would only hold it up for seconds.
    if (quitting)
        return;
    ++unfinished;
    pool.start([imageData, clipID] {
        recognizeNow(imageData, clipID);
        finished();
    });
}

QThreadPool& OCRService::workers() {
    // One worker is enough: the one recognition engine serves a single call at a time anyway.
    static QThreadPool pool;
    static const bool configured = [] {
        pool.setMaxThreadCount(1);
        pool.setThreadPriority(QThread::LowPriority);
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, &OCRService::dropQueued);
        return true;
    }();
    Q_UNUSED(configured);
    return pool;
}

void OCRService::recognizeNow(const QByteArray& imageData, qint64 clipID) {
    BoundedImageReader reader(imageData);
    const std::optional<QSize> size = reader.size();
    if (!size)
        return;
    // A PNG is scaled while it is decoded, so a huge one never exists at full size here.
    const QImage image =
        reader.read(BoundedImageReader::fittedToPixels(*size, TextRecognizer::maxPixels));
    if (image.isNull())
        return;
    const QString text = TextRecognizer::shared().recognizeLines(image).join(u'\n').trimmed();
    if (text.isEmpty())
        return;
    // An entry deleted in the meantime simply changes nothing.
    Storage::shared().setOCRText(text, clipID);
}

// The last recognition of a burst starts the wait for the release; the main thread's timer
// measures it, so a new recognition in the meantime is seen when it ends.
void OCRService::finished() {
    QMutexLocker lock(&queueMutex);
    if (--unfinished > 0 || quitting)
        return;
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] { releaseTimer().start(idleBeforeRelease); });
}

QTimer& OCRService::releaseTimer() {
    // Lives on the main thread, where the first finished recognition creates it, as long as the
    // process, like the worker.
    static QTimer* const timer = [] {
        auto* idle = new QTimer;
        idle->setSingleShot(true);
        QObject::connect(idle, &QTimer::timeout, [] {
            QMutexLocker lock(&queueMutex);
            if (unfinished == 0 && !quitting)
                workers().start(releaseIfIdle);
        });
        return idle;
    }();
    return *timer;
}

// On the worker, after whatever was queued before it; a recognition asked for since the timer
// fired keeps the engine.
void OCRService::releaseIfIdle() {
    {
        QMutexLocker lock(&queueMutex);
        if (unfinished > 0)
            return;
    }
    TextRecognizer::shared().release();
    ProcessMemory::giveBackFreed();
}

// At quit, recognitions not yet started are dropped and the running one is waited for while the
// recognition engine and the store are still there: the process ends right after.
void OCRService::dropQueued() {
    {
        QMutexLocker lock(&queueMutex);
        quitting = true;
        workers().clear();
    }
    workers().waitForDone();
}
