#include "OCRService.h"

#include "BoundedImageReader.h"
#include "Storage.h"
#include "TextRecognizer.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <QThreadPool>

namespace {

// Guards the queue against a recognition asked for while the application is quitting.
QMutex queueMutex;
bool quitting = false;

} // namespace

void OCRService::recognize(const QByteArray& imageData, qint64 clipID) {
    QThreadPool& pool = workers();
    QMutexLocker lock(&queueMutex);
    // The process is ending: a recognition queued now would only hold it up for seconds.
    if (quitting)
        return;
    pool.start([imageData, clipID] { recognizeNow(imageData, clipID); });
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
