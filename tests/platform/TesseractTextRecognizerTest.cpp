#include "TesseractTextRecognizer.h"
#include "QtPrinting.h"

#include <QFont>
#include <QPainter>

#include <gtest/gtest.h>

#include <thread>

namespace {

const QStringList twoLines{QStringLiteral("Привет мир"), QStringLiteral("Hello world")};

// Black text in large DejaVu Sans, one line under the other, on the given background.
QImage renderedLines(const QStringList& lines, QColor background) {
    QImage image(900, 120 * int(lines.size()) + 80, QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(64);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (qsizetype i = 0; i < lines.size(); ++i)
        painter.drawText(40, 120 + 120 * int(i), lines[i]);
    return image;
}

} // namespace

TEST(TesseractTextRecognizerTest, ReadsEachTextLineInRussianAndEnglish) {
    TesseractTextRecognizer recognizer;
    // Transparent pixels are black with no alpha: they must read as paper, not ink.
    for (const QColor background : {QColor(Qt::white), QColor(Qt::transparent)}) {
        EXPECT_EQ(recognizer.recognizeLines(renderedLines(twoLines, background)), twoLines)
            << background.name(QColor::HexArgb).toStdString();
    }
}

TEST(TesseractTextRecognizerTest, FindsNoLinesWhereThereIsNoText) {
    TesseractTextRecognizer recognizer;
    EXPECT_TRUE(recognizer.recognizeLines(renderedLines({}, Qt::white)).isEmpty());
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
        threads.emplace_back(
            [&, i] { results[i] = recognizer.recognizeLines(renderedLines(texts[i], Qt::white)); });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(results, texts);
}

// Released between calls, also before the first and twice in a row: every call starts the
// engine again as needed and reads as well as the first.
TEST(TesseractTextRecognizerTest, ReadsAsWellAfterTheEngineWasReleased) {
    TesseractTextRecognizer recognizer;
    const QImage image = renderedLines(twoLines, Qt::white);
    recognizer.release();
    EXPECT_EQ(recognizer.recognizeLines(image), twoLines);
    recognizer.release();
    recognizer.release();
    EXPECT_EQ(recognizer.recognizeLines(image), twoLines);
    recognizer.release();
}
