// The recognition helper: reads PNG images from stdin and answers each with the text lines found
// in it, until stdin closes. The program starts it; it is no use on its own.

#include "BoundedImageReader.h"
#include "RecognizerChannel.h"
#include "TesseractTextRecognizer.h"

#include <QImage>

#include <fcntl.h>
#include <unistd.h>

int main() {
    // Libraries that print to stdout would corrupt the answers: they get /dev/null instead, and
    // the answers a descriptor of their own.
    const int answers = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (answers < 0 || nowhere < 0 || ::dup2(nowhere, STDOUT_FILENO) < 0)
        return 1;
    ::close(nowhere);

    TesseractTextRecognizer recognizer;
    const QDeadlineTimer noDeadline(QDeadlineTimer::Forever);
    while (const std::optional<QByteArray> png =
               RecognizerChannel::readFrame(STDIN_FILENO, noDeadline)) {
        const QStringList lines = recognizer.recognizeLines(BoundedImageReader(*png).read());
        if (!RecognizerChannel::writeFrame(answers, RecognizerChannel::encodeLines(lines),
                                           noDeadline))
            return 1;
    }
    return 0;
}
