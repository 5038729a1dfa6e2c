/*
 * Feeds each address to DownloadPage::open while OpenedURLs catches what reaches the desktop, and
 * checks that address agrees: a web address is opened exactly once as given, anything else opens
 * nothing and has no address.
 */
#include "DownloadPage.h"

#include "OpenedURLs.h"
#include "QtPrinting.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace {

struct AddressCase {
    const char* name;
    QString text;
    bool opens;
};

// Prints the address text as the case's parameter in failure messages.
void PrintTo(const AddressCase& c, std::ostream* out) {
    PrintTo(c.text, out);
}

class DownloadPageTest : public testing::TestWithParam<AddressCase> {};

TEST_P(DownloadPageTest, OpensOnlyAbsoluteWebAddresses) {
    OpenedURLs opened;
    DownloadPage::open(GetParam().text);
    if (GetParam().opens) {
        ASSERT_EQ(opened.urls.size(), 1);
        EXPECT_EQ(opened.urls.front(), QUrl(GetParam().text));
        EXPECT_EQ(DownloadPage::address(GetParam().text), QUrl(GetParam().text));
    } else {
        // GoogleTest builds the streamed message only when the expectation fails, so front() runs
        // only on a non-empty list.
        EXPECT_TRUE(opened.urls.isEmpty()) << opened.urls.front().toString().toStdString();
        EXPECT_FALSE(DownloadPage::address(GetParam().text).has_value());
    }
}

// The lambda names each run after its case, such as
// Cases/DownloadPageTest.OpensOnlyAbsoluteWebAddresses/https.
INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadPageTest,
    testing::Values(
        AddressCase{"https", QStringLiteral("https://korvela.example/downloads/2.0"), true},
        AddressCase{"http", QStringLiteral("http://korvela.example/get?v=2.0#linux"), true},
        AddressCase{"capitalScheme", QStringLiteral("HTTPS://korvela.example/"), true},
        AddressCase{"fileURL", QStringLiteral("file:///usr/bin/xterm"), false},
        AddressCase{"javascript", QStringLiteral("javascript:alert(1)"), false},
        AddressCase{"otherScheme", QStringLiteral("ftp://korvela.example/korvela.tar.gz"), false},
        AddressCase{"mail", QStringLiteral("mailto:user@korvela.example"), false},
        AddressCase{"customHandler", QStringLiteral("korvela://install?from=here"), false},
        AddressCase{"localPath", QStringLiteral("/usr/bin/xterm"), false},
        AddressCase{"schemeRelative", QStringLiteral("//korvela.example/get"), false},
        AddressCase{"webSchemeWithoutHost", QStringLiteral("https:/downloads/get"), false},
        AddressCase{"empty", QString(), false},
        AddressCase{"garbage", QStringLiteral("http://exa mple.com/%%%"), false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
