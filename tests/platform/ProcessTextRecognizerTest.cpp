/*
 * Tests RecognizerChannel's line encoding and ProcessTextRecognizer, which sends images to a
 * helper process and reads back lines of text. The real helper reads rendered text. The fake one,
 * depending on image width, dies, hangs or answers garbage, or else echoes the image size and its
 * OMP_THREAD_LIMIT. helperProcessID() is 0 while no helper runs, which is how the tests observe
 * lazy start, release and replacement after a failure.
 */
#include "ProcessTextRecognizer.h"
#include "QtPrinting.h"
#include "RecognizerChannel.h"
#include "RenderedText.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Both helper paths are fixed when the tests are compiled.
const QString realHelper = QStringLiteral(KORVELA_RECOGNIZER_HELPER);
const QString fakeHelper = QStringLiteral(KORVELA_FAKE_RECOGNIZER_HELPER);

// A white image; for the fake helper its width picks the behaviour, with 1, 2 and 3 meaning the
// failures.
QImage blank(int width, int height = 5) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// What the fake helper answers for an image it handles.
QStringList fakeAnswer(const QImage& image) {
    // The second line is the helper's OMP_THREAD_LIMIT, which the recognizer must set to 1.
    return {QStringLiteral("%1×%2").arg(image.width()).arg(image.height()), QStringLiteral("1")};
}

// Reaped or never there: the process id no longer names a process.
bool ended(pid_t process) {
    // Signal 0 only checks whether the process exists. ESRCH means there is no such process, while
    // other errors such as EPERM count as still there.
    return ::kill(process, 0) != 0 && errno == ESRCH;
}

} // namespace

TEST(RecognizerChannelTest, LinesSurviveTheWayAndGarbageIsRefused) {
    const QStringList lines{QStringLiteral("Привет мир"), QString(), QStringLiteral("Hello")};
    EXPECT_EQ(RecognizerChannel::decodeLines(RecognizerChannel::encodeLines(lines)), lines);
    EXPECT_EQ(RecognizerChannel::decodeLines({}), QStringList());

    const QByteArray whole = RecognizerChannel::encodeLines(lines);
    // Each of these must be refused: the encoding short by its last byte, only its first two
    // bytes, and a hand-made frame. An empty input, by contrast, decodes to an empty list.
    for (const QByteArray& garbage : {whole.left(whole.size() - 1), whole.left(2),
                                      QByteArray("\0\0\0\x09"
                                                 "abc",
                                                 7)}) {
        EXPECT_FALSE(RecognizerChannel::decodeLines(garbage).has_value()) << garbage.toHex().data();
    }
}

TEST(ProcessTextRecognizerTest, ReadsTextThroughTheHelperAndReleaseEndsIt) {
    ProcessTextRecognizer recognizer(realHelper);
    const QStringList twoLines{QStringLiteral("Привет мир"), QStringLiteral("Hello world")};
    const QImage image = RenderedText::lines(twoLines, Qt::transparent);
    EXPECT_EQ(recognizer.helperProcessID(), 0) << "started before it was needed";
    EXPECT_EQ(recognizer.recognizeLines(image), twoLines);
    EXPECT_TRUE(recognizer.recognizeLines(blank(200, 100)).isEmpty());
    const pid_t helper = recognizer.helperProcessID();
    ASSERT_NE(helper, 0);
    EXPECT_FALSE(ended(helper));

    recognizer.release();
    EXPECT_EQ(recognizer.helperProcessID(), 0);
    // By the time release() returns, the helper is already gone, since the check follows with no
    // waiting.
    EXPECT_TRUE(ended(helper));

    EXPECT_EQ(recognizer.recognizeLines(image), twoLines);
    // The next call starts a new helper on demand, with a new process id.
    EXPECT_NE(recognizer.helperProcessID(), helper);
}

TEST(ProcessTextRecognizerTest, StartsTheHelperWithOneOpenMPThread) {
    ProcessTextRecognizer recognizer(fakeHelper);
    const QImage image = blank(40, 7);
    EXPECT_EQ(recognizer.recognizeLines(image), fakeAnswer(image));
}

// A helper that dies, hangs or answers garbage costs that image its text, within the time
// limit, and is gone; the next image is served by a new helper.
TEST(ProcessTextRecognizerTest, AFailingHelperCostsOnlyThatImage) {
    // Well under the 20 s the test allows, so a hanging helper must be cut off by this limit.
    constexpr auto timeLimit = 1500ms;
    const struct {
        const char* failure;
        int width;
    } cases[] = {{"dies", 1}, {"hangs", 2}, {"answers garbage", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        ProcessTextRecognizer recognizer(fakeHelper, timeLimit);
        const QImage ordinary = blank(10);
        // ASSERT, because the failure below must end a helper that is already running.
        ASSERT_EQ(recognizer.recognizeLines(ordinary), fakeAnswer(ordinary));
        const pid_t first = recognizer.helperProcessID();

        QElapsedTimer took;
        took.start();
        EXPECT_TRUE(recognizer.recognizeLines(blank(c.width)).isEmpty());
        EXPECT_LT(took.elapsed(), 20'000);
        EXPECT_EQ(recognizer.helperProcessID(), 0);
        EXPECT_TRUE(ended(first));

        EXPECT_EQ(recognizer.recognizeLines(ordinary), fakeAnswer(ordinary));
    }
}

TEST(ProcessTextRecognizerTest, WithoutAHelperThereIsNoTextAndNoFailure) {
    ProcessTextRecognizer recognizer(QStringLiteral("/nonexistent/korvela-recognizer"));
    EXPECT_TRUE(recognizer.recognizeLines(blank(10)).isEmpty());
    EXPECT_EQ(recognizer.helperProcessID(), 0);
    recognizer.release();
}

// Calls from several threads each get the answer to their own image.
TEST(ProcessTextRecognizerTest, ServesCallsFromSeveralThreadsOneAtATime) {
    ProcessTextRecognizer recognizer(fakeHelper);
    constexpr int callers = 6;
    QList<QStringList> results(callers);
    std::vector<std::thread> threads;
    for (int i = 0; i < callers; ++i) {
        // Each caller uses widths no other caller uses, so a mixed-up answer shows as a mismatch.
        // results[i] is written only when all five rounds matched, and each thread writes only its
        // own slot.
        threads.emplace_back([&, i] {
            for (int round = 0; round < 5; ++round) {
                const QImage image = blank(10 + i, 5 + round);
                if (recognizer.recognizeLines(image) != fakeAnswer(image))
                    return;
            }
            results[i] = fakeAnswer(blank(10 + i, 9));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int i = 0; i < callers; ++i)
        EXPECT_EQ(results[i], fakeAnswer(blank(10 + i, 9))) << "caller " << i;
}
