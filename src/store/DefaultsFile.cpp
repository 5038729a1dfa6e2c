#include "DefaultsFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdio>
#include <mutex>

QString DefaultsFile::path() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("Korvela/defaults.json"));
}

QJsonValue DefaultsFile::value(const QString& key) {
    return read().value(key);
}

void DefaultsFile::setValue(const QString& key, const QJsonValue& value) {
    // Two writers in this process must not both read the old object and each drop the other's key.
    static std::mutex writing;
    const std::lock_guard lock(writing);
    QJsonObject object = read();
    object.insert(key, value);
    const QString file = path();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return;
    out.write(QJsonDocument(object).toJson(QJsonDocument::Indented));
    out.commit();
}

QJsonObject DefaultsFile::read() {
    const QString file = path();
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        // No file is the usual state: nothing has been stored yet.
        if (in.exists())
            reportUnreadable(file, in.errorString(), {});
        return {};
    }
    const QByteArray content = in.readAll();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    if (error.error != QJsonParseError::NoError) {
        reportUnreadable(file,
                         QStringLiteral("%1 at byte %2").arg(error.errorString()).arg(error.offset),
                         content);
        return {};
    }
    if (!document.isObject()) {
        reportUnreadable(file, QStringLiteral("not a JSON object"), content);
        return {};
    }
    return document.object();
}

// Settings are read at every use, many times a second while menus are built: the user hears
// once of each broken state, and again only when the file changed and is still broken.
void DefaultsFile::reportUnreadable(const QString& file, const QString& reason,
                                    const QByteArray& content) {
    static std::mutex reporting;
    static QByteArray lastReported;
    const QByteArray state = file.toUtf8() + '\0' + reason.toUtf8() + '\0' +
                             QCryptographicHash::hash(content, QCryptographicHash::Sha256);
    const std::lock_guard lock(reporting);
    if (state == lastReported)
        return;
    lastReported = state;
    std::fprintf(stderr, "korvela: cannot read the settings in %s (%s); using the defaults\n",
                 qPrintable(file), qPrintable(reason));
    std::fflush(stderr);
}
