/*
 * Parses a response body into a RemoteVersion, giving nothing for malformed JSON, a document that
 * is no object, or a missing or non-string "version" or "url".
 */
#include "RemoteVersion.h"

#include <QJsonDocument>
#include <QJsonObject>

std::optional<RemoteVersion> RemoteVersion::decode(const QByteArray& body) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // A top-level array or scalar parses without error but is not a manifest.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject manifest = document.object();
    const QJsonValue version = manifest.value(QStringLiteral("version"));
    const QJsonValue url = manifest.value(QStringLiteral("url"));
    if (!version.isString() || !url.isString())
        return std::nullopt;
    return RemoteVersion{version.toString(), url.toString()};
}
