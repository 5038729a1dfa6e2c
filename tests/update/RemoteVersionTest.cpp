/*
 * Runs RemoteVersion::decode over bodies that are valid, extended, mistyped, incomplete or not
 * JSON objects, and checks that it succeeds exactly when the case expects and then yields the
 * expected version and url.
 */
#include "RemoteVersion.h"

#include "QtPrinting.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct DecodingCase {
    const char* name;
    QByteArray body;
    // Absent when decoding must fail.
    std::optional<RemoteVersion> manifest;
};

void PrintTo(const DecodingCase& c, std::ostream* out) {
    PrintTo(c.body, out);
}

class RemoteVersionTest : public testing::TestWithParam<DecodingCase> {};

TEST_P(RemoteVersionTest, DecodesOnlyAnObjectWithTwoStringMembers) {
    const std::optional<RemoteVersion> decoded = RemoteVersion::decode(GetParam().body);
    // Asserting on presence first keeps the member comparisons from touching an empty optional.
    ASSERT_EQ(decoded.has_value(), GetParam().manifest.has_value());
    if (decoded) {
        EXPECT_EQ(decoded->version, GetParam().manifest->version);
        EXPECT_EQ(decoded->url, GetParam().manifest->url);
    }
}

const RemoteVersion published{QStringLiteral("2.1"),
                              QStringLiteral("https://korvela.example/загрузка")};

// The cases show the contract: both members must be present strings with exactly those names,
// other members are ignored, and the whole body must be one complete JSON object; QString()
// matches the decoded empty strings because Qt compares null and empty strings equal.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteVersionTest,
    testing::Values(
        DecodingCase{"valid", R"({"version": "2.1", "url": "https://korvela.example/загрузка"})",
                     published},
        DecodingCase{"extraMembersIgnored",
                     R"({"notes": ["x", 1], "version": "2.1", "size": 3, "url":
                         "https://korvela.example/загрузка", "beta": {"version": 9}})",
                     published},
        DecodingCase{"emptyStringsAccepted", R"({"version": "", "url": ""})",
                     RemoteVersion{QString(), QString()}},
        DecodingCase{"numberVersion", R"({"version": 2.1, "url": "https://k.example/"})",
                     std::nullopt},
        DecodingCase{"nullURL", R"({"version": "2.1", "url": null})", std::nullopt},
        DecodingCase{"missingURL", R"({"version": "2.1"})", std::nullopt},
        DecodingCase{"missingVersion", R"({"url": "https://k.example/"})", std::nullopt},
        DecodingCase{"namesAreCaseSensitive", R"({"Version": "2.1", "url": "https://k.example/"})",
                     std::nullopt},
        DecodingCase{"empty", QByteArray(), std::nullopt},
        DecodingCase{"notJSON", "<html><body>404 Not Found</body></html>", std::nullopt},
        DecodingCase{"arrayTopLevel", R"([{"version": "2.1", "url": "https://k.example/"}])",
                     std::nullopt},
        DecodingCase{"stringTopLevel", R"("2.1")", std::nullopt},
        DecodingCase{"trailingGarbage", R"({"version": "2.1", "url": "u"} and more)", std::nullopt},
        DecodingCase{"cutShort", R"({"version": "2.1", "url": "https://k.exa)", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
