// A recognition helper whose behaviour the image's width chooses, to show how the program copes
// with helpers that fail: width 1 dies, width 2 hangs, width 3 answers garbage; any other image is
// answered with its size and the helper's OMP_THREAD_LIMIT.

#include "RecognizerChannel.h"

#include <QImage>

#include <unistd.h>

int main() {
    const QDeadlineTimer noDeadline(QDeadlineTimer::Forever);
    while (const std::optional<QByteArray> png =
               RecognizerChannel::readFrame(STDIN_FILENO, noDeadline)) {
        const QImage image = QImage::fromData(*png, "PNG");
        switch (image.width()) {
        case 1:
            ::_exit(3);
        case 2:
            for (;;)
                ::pause();
        case 3:
            if (!RecognizerChannel::writeFrame(STDOUT_FILENO, "\xff\xff\xff\xff", noDeadline))
                return 1;
            break;
        default: {
            const QStringList lines{QStringLiteral("%1×%2").arg(image.width()).arg(image.height()),
                                    QString::fromLocal8Bit(qgetenv("OMP_THREAD_LIMIT"))};
            if (!RecognizerChannel::writeFrame(STDOUT_FILENO, RecognizerChannel::encodeLines(lines),
                                               noDeadline))
                return 1;
        }
        }
    }
    return 0;
}
