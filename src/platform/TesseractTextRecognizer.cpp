#include "TesseractTextRecognizer.h"

#include <QPainter>

#include <leptonica/allheaders.h>
#include <omp.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <cmath>

namespace {

constexpr double metresPerInch = 0.0254;
constexpr int screenResolution = 96;

// Tesseract reads 24-bit RGB rows; transparent parts of the image count as white paper, not as
// the black their colour values often hold.
QImage onWhitePaper(const QImage& image) {
    QImage page(image.size(), QImage::Format_RGB888);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.drawImage(0, 0, image);
    return page;
}

int resolutionOf(const QImage& image) {
    const int dpi = int(std::lround(image.dotsPerMeterX() * metresPerInch));
    return dpi > 0 ? dpi : screenResolution;
}

} // namespace

TesseractTextRecognizer::TesseractTextRecognizer() = default;
TesseractTextRecognizer::~TesseractTextRecognizer() = default;

tesseract::TessBaseAPI* TesseractTextRecognizer::engine() {
    if (!started_) {
        started_ = true;
        // The image library reports boxes it clipped on some pages; the engine copes and the
        // user can do nothing about them, so they would only be noise on stderr.
        setMsgSeverity(L_SEVERITY_NONE);
        auto api = std::make_unique<tesseract::TessBaseAPI>();
        // No data path: TESSDATA_PREFIX, else the library's own (Debian's tesseract-ocr-* data).
        if (api->Init(nullptr, "rus+eng", tesseract::OEM_LSTM_ONLY) == 0) {
            api->SetPageSegMode(tesseract::PSM_AUTO);
            engine_ = std::move(api);
        }
    }
    return engine_.get();
}

void TesseractTextRecognizer::release() {
    const std::lock_guard lock(mutex_);
    engine_.reset();
    // The dictionaries outlive the engine in Tesseract's own cache unless it is cleared too.
    tesseract::TessBaseAPI::ClearPersistentCache();
    started_ = false;
}

QStringList TesseractTextRecognizer::recognizeLines(const QImage& image) {
    if (image.isNull())
        return {};
    const std::lock_guard lock(mutex_);
    tesseract::TessBaseAPI* api = engine();
    if (!api)
        return {};
    // Tesseract's OpenMP teams spin on every core and starve each other and the desktop as soon
    // as the machine is busy (measured under load: 18-107 s for a screenshot instead of 4 s).
    // Inactive parallel regions keep the recognition on this one background thread.
    omp_set_max_active_levels(0);
    const QImage page = onWhitePaper(image);
    api->SetImage(page.constBits(), page.width(), page.height(), 3, int(page.bytesPerLine()));
    api->SetSourceResolution(resolutionOf(image));
    QStringList lines;
    if (api->Recognize(nullptr) == 0) {
        const std::unique_ptr<tesseract::ResultIterator> it(api->GetIterator());
        if (it) {
            do {
                const std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
                const QString line = text ? QString::fromUtf8(text.get()).trimmed() : QString();
                if (!line.isEmpty())
                    lines.append(line);
            } while (it->Next(tesseract::RIL_TEXTLINE));
        }
    }
    api->Clear();
    return lines;
}
