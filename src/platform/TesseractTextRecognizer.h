#pragma once

#include "TextRecognizer.h"

#include <memory>
#include <mutex>

namespace tesseract {
class TessBaseAPI;
}

// Tesseract's LSTM engine with the Russian and English models. One engine serves every call in
// turn: starting it is costly, and Tesseract's OpenMP threads make parallel engines slow each
// other down many times over.
class TesseractTextRecognizer : public TextRecognizer {
public:
    TesseractTextRecognizer();
    ~TesseractTextRecognizer() override;
    TesseractTextRecognizer(const TesseractTextRecognizer&) = delete;
    TesseractTextRecognizer& operator=(const TesseractTextRecognizer&) = delete;

    QStringList recognizeLines(const QImage& image) override;
    void release() override;

private:
    // The engine, started on first use and again after a release; nullptr when it cannot start
    // (no language data).
    tesseract::TessBaseAPI* engine();

    std::mutex mutex_;
    std::unique_ptr<tesseract::TessBaseAPI> engine_;
    bool started_ = false;
};
