#include "TesseractTextRecognizer.h"
#include "QtPrinting.h"
#include "RenderedText.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

const QStringList twoLines{QStringLiteral("Привет мир"), QStringLiteral("Hello world")};

} // namespace

TEST(TesseractTextRecognizerTest, ReadsEachTextLineInRussianAndEnglish) {
    TesseractTextRecognizer recognizer;
    // Transparent pixels are black with no alpha: they must read as paper, not ink.
    for (const QColor background : {QColor(Qt::white), QColor(Qt::transparent)}) {
        EXPECT_EQ(recognizer.recognizeLines(RenderedText::lines(twoLines, background)), twoLines)
            << background.name(QColor::HexArgb).toStdString();
    }
}

TEST(TesseractTextRecognizerTest, FindsNoLinesWhereThereIsNoText) {
    TesseractTextRecognizer recognizer;
    EXPECT_TRUE(recognizer.recognizeLines(RenderedText::lines({}, Qt::white)).isEmpty());
    EXPECT_TRUE(recognizer.recognizeLines(QImage()).isEmpty());
}

TEST(TesseractTextRecognizerTest, ServesCallsFromSeveralThreadsOneAtATime) {
    TesseractTextRecognizer recognizer;
    const QList<QStringList> texts{{QStringLiteral("первая картинка")},
                                   {QStringLiteral("second picture")},
                                   {QStringLiteral("третья"), QStringLiteral("third")}};
    QList<QStringList> results(texts.size());
    std::vector<std::thread> threads;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        threads.emplace_back([&, i] {
            results[i] = recognizer.recognizeLines(RenderedText::lines(texts[i], Qt::white));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(results, texts);
}

// Released between calls, also before the first and twice in a row: every call starts the
// engine again as needed and reads as well as the first.
TEST(TesseractTextRecognizerTest, ReadsAsWellAfterTheEngineWasReleased) {
    TesseractTextRecognizer recognizer;
    const QImage image = RenderedText::lines(twoLines, Qt::white);
    recognizer.release();
    EXPECT_EQ(recognizer.recognizeLines(image), twoLines);
    recognizer.release();
    recognizer.release();
    EXPECT_EQ(recognizer.recognizeLines(image), twoLines);
    recognizer.release();
}
