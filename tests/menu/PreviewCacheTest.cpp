#include "PreviewCache.h"
#include "ClipItem.h"
#include "ClipThumbnail.h"
#include "QtPrinting.h"
#include "TestImages.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

ClipItem imageEntry(qint64 id) {
    ClipItem clip;
    clip.id = id;
    clip.kind = ClipKind::image;
    clip.title = QStringLiteral("Image");
    return clip;
}

// Image bytes by id, as the store would give them; records how many reads overlapped at most and
// whether any ran on the main thread.
class CountingSource {
public:
    std::optional<QByteArray> operator()(qint64 id) {
        {
            QMutexLocker lock(&mutex_);
            ++reading_;
            mostAtOnce_ = std::max(mostAtOnce_, reading_);
            onMainThread_ =
                onMainThread_ || QThread::currentThread() == QCoreApplication::instance()->thread();
            ids_.append(id);
        }
        QThread::msleep(30);
        QMutexLocker lock(&mutex_);
        --reading_;
        if (id < 0)
            return std::nullopt;
        return TestImages::encoded(TestImages::pattern({int(id) * 10, 30}), "PNG");
    }

    int mostAtOnce() const { return mostAtOnce_; }
    bool onMainThread() const { return onMainThread_; }
    QList<qint64> ids() const { return ids_; }

private:
    QMutex mutex_;
    int reading_ = 0;
    int mostAtOnce_ = 0;
    bool onMainThread_ = false;
    QList<qint64> ids_;
};

} // namespace

// A menu of many screenshots must not hold them all in memory at once: the bytes are read and
// decoded a couple at a time, off the main thread, and every preview is still made.
TEST(PreviewCacheTest, ReadsAndDecodesAFewScreenshotsAtATime) {
    CountingSource source;
    PreviewCache cache([&source](qint64 id) { return source(id); });
    QList<ClipItem> clips;
    for (qint64 id = 1; id <= 12; ++id)
        clips.append(imageEntry(id));
    ClipItem text;
    text.id = 100;
    text.kind = ClipKind::text;
    clips.append(text);

    cache.prepare(clips);

    EXPECT_EQ(source.ids().size(), 12);
    EXPECT_LE(source.mostAtOnce(), 2);
    EXPECT_FALSE(source.onMainThread());
    for (qint64 id = 1; id <= 12; ++id) {
        const QIcon preview = cache.preview(id);
        ASSERT_FALSE(preview.isNull()) << id;
        // Each entry's own picture: the sizes differ by id.
        EXPECT_EQ(preview.availableSizes().value(0),
                  ClipThumbnail::fittedSize(QSize(int(id) * 10, 30)))
            << id;
    }
    EXPECT_TRUE(cache.preview(100).isNull());

    // Kept previews are not read again; bytes that cannot be read now are tried next time.
    cache.prepare({imageEntry(3), imageEntry(-1)});
    EXPECT_EQ(source.ids().size(), 13);
    EXPECT_TRUE(cache.preview(-1).isNull());
    cache.prepare({imageEntry(-1)});
    EXPECT_EQ(source.ids().size(), 14);
}
