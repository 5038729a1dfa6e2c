/*
 * Checks BoundedImageReader against a table of encoded pictures: the size the reader reports and
 * the image it decodes must agree, and both are refused past a pixel bound. A second test covers
 * scaled reads and single use, and a third the static fitting of a size into a pixel budget.
 */
#include "BoundedImageReader.h"
#include "QtPrinting.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Decoded, this takes 140 MB: more than Qt lets one image take unless told otherwise.
const QSize big(7000, 5000);
// A 1-bit picture with exactly as many pixels as are ever decoded: 8 MB decoded, tiny encoded.
const QSize atTheBound(8192, 8192);

struct ReadCase {
    const char* name;
    QByteArray bytes;
    std::optional<QSize> size; // nothing: refused
};

TEST(BoundedImageReaderTest, DecodesEveryPictureWithinTheBoundAndNothingBeyondIt) {
    const QList<ReadCase> cases{
        {"7000x5000 PNG", TestImages::encoded(TestImages::flat(big, QImage::Format_RGB32), "PNG"),
         big},
        {"7000x5000 TIFF", TestImages::encoded(TestImages::flat(big, QImage::Format_RGB32), "TIFF"),
         big},
        {"PNG at the bound",
         TestImages::encoded(TestImages::flat(atTheBound, QImage::Format_Mono), "PNG"), atTheBound},
        {"PNG one row beyond the bound",
         TestImages::encoded(TestImages::flat(atTheBound + QSize(0, 1), QImage::Format_Mono),
                             "PNG"),
         std::nullopt},
        {"header declaring 60000x60000", TestImages::pngHeaderOnly({60000, 60000}), std::nullopt},
        {"header declaring no pixels", TestImages::pngHeaderOnly({0, 10}), std::nullopt},
        {"no image", QByteArray("no image at all"), std::nullopt},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Small enough to be copied at all.
        ASSERT_LE(c.bytes.size(), 10 * 1024 * 1024);
        BoundedImageReader reader(c.bytes);
        // size() is checked before any read(), so a refusal must already show at that point.
        EXPECT_EQ(reader.size(), c.size);
        const QImage image = reader.read();
        // A refused case must give a null image, and an accepted one a non-null image of exactly
        // the declared size.
        EXPECT_EQ(image.isNull(), !c.size);
        if (c.size) {
            EXPECT_EQ(image.size(), *c.size);
        }
    }
}

TEST(BoundedImageReaderTest, ReadsScaledWhenAskedAndCannotBeReadTwice) {
    const QByteArray png = TestImages::encoded(TestImages::pattern({300, 200}), "PNG");
    BoundedImageReader reader(png);
    EXPECT_EQ(reader.read({30, 20}).size(), QSize(30, 20));
    // The reader is spent after one read: the second read gives a null image although the bytes
    // are unchanged.
    EXPECT_TRUE(reader.read().isNull());
    // A header that promises a picture whose data is missing gives nothing.
    EXPECT_TRUE(BoundedImageReader(png.left(60)).read().isNull());
}

TEST(BoundedImageReaderTest, FitsASizeIntoAPixelBudget) {
    struct FitCase {
        QSize size;
        qint64 pixels;
        QSize fitted;
    };
    // 300×200 is exactly 60 000 pixels and stays as it is; at 59 999 it drops to 299×199 = 59 501.
    // 7000×5000 in 16 777 216 scales by about 0.6924 to 4846.4×3461.7, kept as 4846×3461 = 16 772
    // 006. A side of 1 cannot shrink, so the other side takes the whole budget.
    const QList<FitCase> cases{
        {{300, 200}, 60'000, {300, 200}},
        {{300, 200}, 59'999, {299, 199}},
        {{7000, 5000}, 16LL * 1024 * 1024, {4846, 3461}},
        {{1, 100'000'000}, 1'000'000, {1, 1'000'000}},
        {{100'000'000, 1}, 1'000'000, {1'000'000, 1}},
    };
    for (const FitCase& c : cases) {
        const QSize fitted = BoundedImageReader::fittedToPixels(c.size, c.pixels);
        SCOPED_TRACE(testing::Message()
                     << c.size.width() << "x" << c.size.height() << " in " << c.pixels);
        EXPECT_EQ(fitted, c.fitted);
        // Multiplied in 64 bits so that sides like 100 000 000 cannot overflow int.
        EXPECT_LE(qint64(fitted.width()) * fitted.height(), c.pixels);
    }
}

} // namespace
