#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

class QNetworkReply;

// The manual update check: fetches the version manifest from the download host and tells the
// user in an alert whether a newer version is out. Keeps nothing between checks; a second check
// started while one is under way runs on its own and ends in its own alert.
class UpdateChecker {
public:
    UpdateChecker() = delete;

    // Starts the request and returns at once; the outcome arrives later as an alert.
    static void check();
    // The installed version as the build names it; "0" when the build names none.
    static QString currentVersion();

    // A manifest is a few dozen bytes; a body larger than this is not one, and reading on would
    // let a broken or hostile server fill the memory.
    static constexpr qint64 maximumBodySize = 1024 * 1024;

private:
    static const QUrl& versionURL();
    static bool transferFailed(const QNetworkReply& reply);
    static void collect(QNetworkReply* reply, QByteArray& body);
    static void showOutcome(const std::optional<QByteArray>& body);
};
