#pragma once

#include "RemoteVersion.h"

#include <QByteArray>
#include <QString>

#include <optional>

// What one update check tells the user: the texts of its alert and, when a newer version is
// out, the download address behind "Скачать".
struct UpdateAlert {
    QString messageText;
    QString informativeText;
    // Present only in the newer-version alert, the one with "Скачать" and "Позже".
    std::optional<QString> downloadURL;

    static UpdateAlert failure();
    static UpdateAlert newerVersion(const RemoteVersion& remote, const QString& installedVersion);
    static UpdateAlert upToDate(const QString& installedVersion);

    // The alert a finished request ends in. body is absent when the transfer failed; the HTTP
    // status is never looked at, only whether the body is a manifest. A manifest announcing an
    // older version than the installed one counts as up to date.
    static UpdateAlert forReply(const std::optional<QByteArray>& body,
                                const QString& installedVersion);

    friend bool operator==(const UpdateAlert&, const UpdateAlert&) = default;
};
