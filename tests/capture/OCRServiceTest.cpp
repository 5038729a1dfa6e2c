/*
 * Tests OCRService::recognize, which takes an image's bytes and an entry id and later writes the
 * recognized text into that entry's ocrText. The TestRecognizer singleton stands in for the
 * engine: a rule maps each image to lines, it records the sizes it was given, drain() waits until
 * queued work is done, and releases() counts engine releases. Each case stores an image entry the
 * way capture does, calls recognize, drains and reads the entry back. The cases cover returning
 * before recognition, result cleanup, decode bounds, scaling, deleted entries, several queued
 * images and idle release.
 */
#include "OCRService.h"
#include "Settings.h"
#include "Storage.h"
#include "TestImages.h"
#include "TestRecognizer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace {

class OCRServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(recognizer.reset());
        Storage::shared().clearAll();
        Settings::setHistoryLimit(100);
    }
    void TearDown() override { EXPECT_TRUE(recognizer.drain()); }

    // Stores an image entry as capture does and returns its id.
    static qint64 storedImage(const QByteArray& bytes) {
        ClipItem item;
        item.kind = ClipKind::image;
        item.title = QStringLiteral("Image");
        item.data = bytes;
        item.createdAt = QDateTime::currentDateTimeUtc();
        const std::optional<qint64> id = Storage::shared().insert(item);
        EXPECT_TRUE(id);
        return id.value_or(-1);
    }

    static std::optional<QString> ocrTextOf(qint64 id) {
        const std::optional<ClipItem> clip = Storage::shared().clip(id);
        // A deleted entry and an entry without text both read as std::nullopt.
        return clip ? clip->ocrText : std::nullopt;
    }

    TestRecognizer& recognizer = TestRecognizer::instance();
    const QByteArray png = TestImages::encoded(TestImages::pattern({40, 20}), "PNG");
};

TEST_F(OCRServiceTest, ReturnsAtOnceAndStoresTheLinesJoinedAndTrimmedOffTheMainThread) {
    // The recognition waits for the caller to have returned: a recognition run within the call
    // would find the gate shut.
    QSemaphore callerReturned;
    std::atomic<bool> gateOpened = false;
    std::atomic<bool> onMainThread = true;
    recognizer.setRule([&](const QImage&) {
        // The rule waits up to 10 seconds for the caller's release. If recognize ran the rule
        // before returning, the release would not have happened yet and the wait would time out.
        gateOpened = callerReturned.tryAcquire(1, 10'000);
        onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        return QStringList{QStringLiteral(" \n first line"), QStringLiteral("second line\u2029 ")};
    });
    const qint64 id = storedImage(png);

    OCRService::recognize(png, id);
    callerReturned.release();
    ASSERT_TRUE(recognizer.drain());

    EXPECT_EQ(ocrTextOf(id), QStringLiteral("first line\nsecond line"));
    EXPECT_TRUE(gateOpened);
    EXPECT_FALSE(onMainThread);
    EXPECT_EQ(recognizer.imagesSinceReset(), QList<QSize>{QSize(40, 20)});
}

TEST_F(OCRServiceTest, BlankResultsStoreNothing) {
    const QList<QStringList> results{
        {}, {QString()}, {QStringLiteral(" "), QStringLiteral("\t\n")}};
    for (const QStringList& lines : results) {
        recognizer.setRule([lines](const QImage&) { return lines; });
        const qint64 id = storedImage(png);
        OCRService::recognize(png, id);
        ASSERT_TRUE(recognizer.drain());
        // Nothing is written for blank results, so the entry keeps no OCR text.
        EXPECT_EQ(ocrTextOf(id), std::nullopt) << lines.join(u'|').toStdString();
    }
}

TEST_F(OCRServiceTest, BytesThatDoNotDecodeWithinTheBoundAreNeverRecognised) {
    recognizer.setRule([](const QImage&) { return QStringList{QStringLiteral("text")}; });
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"no image", QByteArray("not an image at all")},
        {"decompression bomb", TestImages::pngHeaderOnly({60000, 60000})},
        {"one row beyond the pixel bound",
         TestImages::encoded(TestImages::flat({8192, 8193}, QImage::Format_Mono), "PNG")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 id = storedImage(c.bytes);
        OCRService::recognize(c.bytes, id);
        ASSERT_TRUE(recognizer.drain());
        // None of them decodes, so the recognizer is never called and the entry gets no text.
        EXPECT_TRUE(recognizer.imagesSinceReset().isEmpty());
        EXPECT_EQ(ocrTextOf(id), std::nullopt);
    }
}

TEST_F(OCRServiceTest, ImagesLargerThanTheRecognizerTakesAreScaledDownFirst) {
    recognizer.setRule([](const QImage& image) {
        return QStringList{QStringLiteral("%1 by %2").arg(image.width()).arg(image.height())};
    });
    const QImage big = TestImages::flat({7000, 5000}, QImage::Format_RGB32);
    const struct {
        const char* name;
        QByteArray bytes;
        QString seen;
    } cases[] = {
        {"4K screenshot whole",
         TestImages::encoded(TestImages::flat({3840, 2160}, QImage::Format_RGB32), "PNG"),
         QStringLiteral("3840 by 2160")},
        {"7000x5000 PNG", TestImages::encoded(big, "PNG"), QStringLiteral("4846 by 3461")},
        {"7000x5000 TIFF", TestImages::encoded(big, "TIFF"), QStringLiteral("4846 by 3461")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 id = storedImage(c.bytes);
        OCRService::recognize(c.bytes, id);
        ASSERT_TRUE(recognizer.drain());
        EXPECT_EQ(ocrTextOf(id), c.seen);
    }
}

TEST_F(OCRServiceTest, AnEntryDeletedMeanwhileChangesNothing) {
    recognizer.setRule([](const QImage&) { return QStringList{QStringLiteral("late text")}; });
    // With a limit of 1, inserting the second entry trims the first.
    Settings::setHistoryLimit(1);
    const qint64 trimmed = storedImage(png);
    const qint64 kept = storedImage(png);
    ASSERT_FALSE(Storage::shared().clip(trimmed).has_value());

    // The recognition targets an id that no longer exists; its result must not be written
    // anywhere, not even into the remaining entry.
    OCRService::recognize(png, trimmed);
    ASSERT_TRUE(recognizer.drain());

    const QList<ClipItem> history = Storage::shared().recent();
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.front().id, kept);
    EXPECT_EQ(history.front().ocrText, std::nullopt);
}

TEST_F(OCRServiceTest, EachTextEndsUpInItsOwnEntry) {
    recognizer.setRule([](const QImage& image) {
        return QStringList{QStringLiteral("%1 wide").arg(image.width())};
    });
    QList<qint64> ids;
    // The widths differ, so each recognized text shows which image produced it.
    for (int width : {10, 20, 30}) {
        const QByteArray bytes = TestImages::encoded(TestImages::pattern({width, 5}), "PNG");
        ids << storedImage(bytes);
        OCRService::recognize(bytes, ids.back());
    }
    // Three recognitions are queued before any is awaited; each result must reach its own id.
    ASSERT_TRUE(recognizer.drain());

    EXPECT_EQ(ocrTextOf(ids[0]), QStringLiteral("10 wide"));
    EXPECT_EQ(ocrTextOf(ids[1]), QStringLiteral("20 wide"));
    EXPECT_EQ(ocrTextOf(ids[2]), QStringLiteral("30 wide"));
}

} // namespace

// The engine holds tens of megabytes; it is let go once recognition has been idle a while, not
// between the images of a burst.
TEST_F(OCRServiceTest, TheEngineIsReleasedOnceABurstHasBeenIdleAWhile) {
    recognizer.setRule([](const QImage&) { return QStringList{QStringLiteral("text")}; });
    const int before = recognizer.releases();
    QList<qint64> ids;
    for (int i = 0; i < 3; ++i) {
        ids << storedImage(png);
        OCRService::recognize(png, ids.back());
    }
    ASSERT_TRUE(recognizer.drain());
    // Delivers any pending events so a release queued right after the burst would show up here.
    QCoreApplication::processEvents();
    EXPECT_EQ(recognizer.releases(), before) << "released while the burst was still fresh";

    QElapsedTimer waited;
    waited.start();
    // Polls for up to 30 seconds, handling events so an idle timer on the main thread can fire.
    while (recognizer.releases() == before && waited.elapsed() < 30'000) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    EXPECT_EQ(recognizer.releases(), before + 1);
    // The at least two seconds are measured from the end of the burst, not from the first image.
    EXPECT_GE(waited.elapsed(), 2'000);
    for (const qint64 id : ids)
        EXPECT_EQ(ocrTextOf(id), QStringLiteral("text"));

    // After a release the next image is recognised as before.
    const qint64 next = storedImage(png);
    // After a release, the next image is recognized as before.
    OCRService::recognize(png, next);
    ASSERT_TRUE(recognizer.drain());
    EXPECT_EQ(ocrTextOf(next), QStringLiteral("text"));
}
