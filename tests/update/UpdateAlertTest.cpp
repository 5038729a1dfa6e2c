/*
 * Checks UpdateAlert::forReply, which turns an optional reply body and the installed version text
 * into an alert, against alerts written out by hand: failure for a failed transfer or an unusable
 * body, up to date when the published version does not order after the installed one, and a
 * download offer otherwise. Only the message text, informative text and download address are
 * compared.
 */
#include "UpdateAlert.h"

#include "QtPrinting.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The three alerts as the user reads them, spelled out here rather than built by the code under
// test.
const UpdateAlert failure{QStringLiteral("Не удалось проверить обновления"),
                          QStringLiteral("Проверьте подключение к интернету и попробуйте ещё раз."),
                          std::nullopt};

UpdateAlert upToDate(const char* installed) {
    return {QStringLiteral("У вас последняя версия"),
            QStringLiteral("Korvela %1 — новее ничего нет.").arg(QLatin1String(installed)),
            std::nullopt};
}

UpdateAlert newer(const char* version, const char* installed, const char* url) {
    return {
        QStringLiteral("Доступна версия %1").arg(QString::fromUtf8(version)),
        QStringLiteral("У вас установлена %1. Скачать обновление?").arg(QLatin1String(installed)),
        QString::fromUtf8(url)};
}

// Values are inserted into the JSON text as they are, without escaping.
QByteArray manifest(const char* version, const char* url = "https://korvela.example/get") {
    return QStringLiteral(R"({"version": "%1", "url": "%2"})")
        .arg(QString::fromUtf8(version), QString::fromUtf8(url))
        .toUtf8();
}

struct OutcomeCase {
    const char* name;
    // Absent stands for a failed transfer, as PrintTo shows.
    std::optional<QByteArray> body;
    const char* installed;
    UpdateAlert alert;
};

// Prints the body, or "a failed transfer", followed by the installed version.
void PrintTo(const OutcomeCase& c, std::ostream* out) {
    if (c.body)
        PrintTo(*c.body, out);
    else
        *out << "a failed transfer";
    *out << " with " << c.installed << " installed";
}

class UpdateAlertTest : public testing::TestWithParam<OutcomeCase> {};

TEST_P(UpdateAlertTest, ReplyEndsInItsAlert) {
    const UpdateAlert alert = UpdateAlert::forReply(GetParam().body, GetParam().installed);
    EXPECT_EQ(alert.messageText, GetParam().alert.messageText);
    EXPECT_EQ(alert.informativeText, GetParam().alert.informativeText);
    EXPECT_EQ(alert.downloadURL, GetParam().alert.downloadURL);
}

// Worked orders: 1.10 follows 1.9 because 10 > 9 as numbers; 1.2 against installed 1.2.0 is
// shorter and so up to date; 1.02 equals 1.2; any published 0.1 is newer than installed 0; an
// empty version orders first and is up to date.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateAlertTest,
    testing::Values(
        OutcomeCase{"transferFailed", std::nullopt, "1.0.0", failure},
        OutcomeCase{"emptyBody", QByteArray(), "1.0.0", failure},
        OutcomeCase{"errorPage", "<html><h1>404 Not Found</h1></html>", "1.0.0", failure},
        OutcomeCase{"numberVersion", R"({"version": 2, "url": "https://k.example/"})", "1.0.0",
                    failure},
        OutcomeCase{"newer", manifest("1.10"), "1.9",
                    newer("1.10", "1.9", "https://korvela.example/get")},
        OutcomeCase{"equal", manifest("1.0.0"), "1.0.0", upToDate("1.0.0")},
        OutcomeCase{"olderCountsAsUpToDate", manifest("1.3"), "1.4", upToDate("1.4")},
        OutcomeCase{"shorterIsUpToDate", manifest("1.2"), "1.2.0", upToDate("1.2.0")},
        OutcomeCase{"longerIsNewer", manifest("1.2.0"), "1.2",
                    newer("1.2.0", "1.2", "https://korvela.example/get")},
        OutcomeCase{"leadingZeroIsTheSameVersion", manifest("1.02"), "1.2", upToDate("1.2")},
        OutcomeCase{"anyReleaseIsNewerThanNoVersion", manifest("0.1"), "0",
                    newer("0.1", "0", "https://korvela.example/get")},
        // The version is shown exactly as published, and an empty address still offers
        // "Скачать" (which then opens nothing).
        OutcomeCase{"versionShownUnchanged", manifest("2.0 «Зима»", ""), "1.0.0",
                    newer("2.0 «Зима»", "1.0.0", "")},
        OutcomeCase{"emptyVersionIsUpToDate", manifest(""), "1.0.0", upToDate("1.0.0")}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
