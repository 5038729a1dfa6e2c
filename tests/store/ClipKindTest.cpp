/*
 * Checks that each clip kind maps to its stored text and back. fromStoredText accepts only the
 * exact lower-case words and refuses other letter cases, surrounding spaces, plurals, empty text
 * and unknown names.
 */
#include "ClipKind.h"
#include "QtPrinting.h"

#include <gtest/gtest.h>

TEST(ClipKindTest, StoredTextsNameTheKindsBothWays) {
    const std::pair<ClipKind::Value, const char*> kinds[] = {
        {ClipKind::text, "text"}, {ClipKind::image, "image"}, {ClipKind::file, "file"}};
    for (const auto& [kind, stored] : kinds) {
        EXPECT_EQ(ClipKind(kind).storedText(), QString::fromLatin1(stored));
        const std::optional<ClipKind> parsed =
            ClipKind::fromStoredText(QString::fromLatin1(stored));
        ASSERT_TRUE(parsed.has_value()) << stored;
        EXPECT_EQ(*parsed, kind);
    }
}

TEST(ClipKindTest, OnlyAnExactStoredTextNamesAKind) {
    for (const char* text : {"Text", "IMAGE", "video", "", "text ", " file", "images"})
        EXPECT_FALSE(ClipKind::fromStoredText(QString::fromLatin1(text)).has_value()) << text;
}
