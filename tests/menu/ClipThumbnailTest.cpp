/*
 * Checks the menu's image previews. For each source size, the computed fitted size and the decoded
 * preview must both equal the expected size. Input that cannot be decoded within the bounds yields
 * no preview, and scaling keeps the whole picture rather than a crop.
 */
#include "ClipThumbnail.h"

#include "TestImages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SizeCase {
    QSize source;
    QSize preview;
};

std::string sizeText(QSize size) {
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << sizeText(c.source) << " previewed at " << sizeText(c.preview);
}

class ClipThumbnailSizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(ClipThumbnailSizeTest, FitsInside60ByKeepingTheRatioAndNeverEnlarges) {
    EXPECT_EQ(ClipThumbnail::fittedSize(GetParam().source), GetParam().preview);
    const std::optional<QImage> decoded =
        ClipThumbnail::fromData(TestImages::encoded(TestImages::pattern(GetParam().source), "PNG"));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->size(), GetParam().preview);
}

// The expected sizes keep the ratio inside 60 by 60 and round to the nearest pixel: 1920x1080
// gives 60 by 33.75, so 34, and 7000x5000 gives 42.86, so 43. A 1x3000 source keeps at least one
// pixel of width, and 30x20 already fits, so it stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ClipThumbnailSizeTest,
    testing::Values(SizeCase{{120, 30}, {60, 15}}, SizeCase{{30, 20}, {30, 20}},
                    SizeCase{{600, 600}, {60, 60}}, SizeCase{{1920, 1080}, {60, 34}},
                    SizeCase{{7000, 5000}, {60, 43}}, SizeCase{{1, 3000}, {1, 60}}),
    [](const auto& info) { return "from" + sizeText(info.param.source); });

TEST(ClipThumbnailTest, BytesThatDoNotDecodeWithinTheBoundGiveNothing) {
    EXPECT_FALSE(ClipThumbnail::fromData(QByteArray("not an image")).has_value());
    EXPECT_FALSE(ClipThumbnail::fromData(QByteArray()).has_value());
    // A bare header announcing 60000 by 60000, and a one-bit picture of 8192 by 8193, are both
    // sizes the test expects to be refused rather than decoded.
    EXPECT_FALSE(ClipThumbnail::fromData(TestImages::pngHeaderOnly({60000, 60000})).has_value());
    EXPECT_FALSE(
        ClipThumbnail::fromData(
            TestImages::encoded(TestImages::flat({8192, 8193}, QImage::Format_Mono), "PNG"))
            .has_value());
    // A PNG cut short after its header announces a size but yields no picture.
    EXPECT_FALSE(
        ClipThumbnail::fromData(TestImages::encoded(TestImages::pattern({120, 30}), "PNG").left(40))
            .has_value());
}

TEST(ClipThumbnailTest, ScalesTheWholePicture) {
    // Left half red, right half blue: the preview keeps both halves in place.
    QImage source(200, 100, QImage::Format_RGB32);
    source.fill(Qt::red);
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x)
            source.setPixel(x, y, qRgb(0, 0, 255));
    const std::optional<QImage> preview =
        ClipThumbnail::fromData(TestImages::encoded(source, "PNG"));
    ASSERT_TRUE(preview.has_value());
    EXPECT_EQ(preview->size(), QSize(60, 30));
    // Pixels at x 5 and x 55 of the 60-wide preview lie well inside the red and blue halves, away
    // from the blended middle column.
    EXPECT_EQ(QColor(preview->pixel(5, 15)), QColor(Qt::red));
    EXPECT_EQ(QColor(preview->pixel(55, 15)), QColor(Qt::blue));
}

} // namespace
