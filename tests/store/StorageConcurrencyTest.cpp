#include "QtPrinting.h"
#include "Settings.h"
#include "StoreTest.h"

#include <thread>
#include <vector>

using StorageConcurrencyTest = StoreTest;

TEST_F(StorageConcurrencyTest, RecognitionThreadsAndTheMainThreadAllLandTheirWrites) {
    Settings::setHistoryLimit(1000);
    constexpr int threads = 4;
    constexpr int perThread = 20;
    QList<qint64> images;
    for (int i = 0; i < threads * perThread; ++i)
        images.append(
            storage().insert(imageItem(QByteArray::number(i), fixedTime(i))).value_or(-1));

    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = t * perThread; i < (t + 1) * perThread; ++i)
                storage().setOCRText(QStringLiteral("ocr %1").arg(i), images[i]);
        });
    }
    int inserted = 0;
    for (int i = 0; i < 40; ++i) {
        inserted += storage()
                        .insert(textItem(QStringLiteral("main %1").arg(i), fixedTime(500 + i)))
                        .has_value();
        inserted += storage().recent(40).size() == 40;
    }
    for (std::thread& worker : workers)
        worker.join();

    EXPECT_EQ(inserted, 80);
    for (int i = 0; i < images.size(); ++i) {
        const std::optional<ClipItem> image = storage().clip(images[i]);
        ASSERT_TRUE(image.has_value()) << i;
        EXPECT_EQ(image->ocrText, QStringLiteral("ocr %1").arg(i));
    }
    EXPECT_EQ(count("clip"), threads * perThread + 40);
}
