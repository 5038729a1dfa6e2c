/*
 * Builds the three alert texts and picks one for a finished check: an absent or empty body or an
 * unreadable manifest is a failure, a strictly newer remote version offers the download, and
 * anything else is up to date.
 */
#include "UpdateAlert.h"

#include "VersionComparison.h"

UpdateAlert UpdateAlert::failure() {
    return {QStringLiteral("Не удалось проверить обновления"),
            QStringLiteral("Проверьте подключение к интернету и попробуйте ещё раз."),
            std::nullopt};
}

UpdateAlert UpdateAlert::newerVersion(const RemoteVersion& remote,
                                      const QString& installedVersion) {
    return {QStringLiteral("Доступна версия ") + remote.version,
            QStringLiteral("У вас установлена ") + installedVersion +
                QStringLiteral(". Скачать обновление?"),
            remote.url};
}

UpdateAlert UpdateAlert::upToDate(const QString& installedVersion) {
    return {QStringLiteral("У вас последняя версия"),
            QStringLiteral("Korvela ") + installedVersion + QStringLiteral(" — новее ничего нет."),
            std::nullopt};
}

UpdateAlert UpdateAlert::forReply(const std::optional<QByteArray>& body,
                                  const QString& installedVersion) {
    // An empty body counts as a failed transfer rather than being handed to the decoder.
    if (!body || body->isEmpty())
        return failure();
    const std::optional<RemoteVersion> remote = RemoteVersion::decode(*body);
    if (!remote)
        return failure();
    // Only a strictly greater version offers the download; "1.02" against "1.2" compares equal, so
    // the user is told the version is current.
    if (VersionComparison::compare(remote->version, installedVersion) > 0)
        return newerVersion(*remote, installedVersion);
    return upToDate(installedVersion);
}
