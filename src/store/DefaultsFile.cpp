#include "DefaultsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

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
    QFile in(path());
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(in.readAll()).object();
}
