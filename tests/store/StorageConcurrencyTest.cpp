#include "QtPrinting.h"
#include "Settings.h"
#include "StoreTest.h"

#include <QElapsedTimer>

#include <chrono>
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

// Another process reading the file (a backup tool, the sqlite3 shell) holds a shared lock for the
// length of its read transaction; the store's commit has to wait it out. A brief read must not
// lose the copy, and a read that never ends must not stall the caller for long.
TEST_F(StorageConcurrencyTest, AnotherReadersLockIsWaitedOutForAShortWhileOnly) {
    struct Case {
        const char* name;
        std::chrono::milliseconds held;
        bool stored;
    };
    const Case cases[] = {
        {"brief read", std::chrono::milliseconds(30), true},
        {"read that outlasts the wait", std::chrono::milliseconds(2500), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::fromUtf8(c.name);
        raw().execute("BEGIN");
        ASSERT_GE(count("clip"), 0);
        std::thread reader([&] {
            std::this_thread::sleep_for(c.held);
            raw().execute("COMMIT");
        });
        QElapsedTimer elapsed;
        elapsed.start();
        const std::optional<qint64> id = storage().insert(textItem(text));
        const qint64 waited = elapsed.elapsed();
        reader.join();

        EXPECT_EQ(id.has_value(), c.stored);
        EXPECT_EQ(
            texts(R"(SELECT "text" FROM "clip" WHERE "text" = ')" + text.toUtf8() + "'").size(),
            c.stored ? 1 : 0);
        EXPECT_LT(waited, 1500);
    }
    // Once the reader has gone, writing works as before.
    EXPECT_TRUE(storage().insert(textItem(QStringLiteral("after the readers"))).has_value());
}
