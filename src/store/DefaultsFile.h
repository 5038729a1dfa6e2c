#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The user's defaults: one JSON object of key → value in "Korvela/defaults.json" under the
// user's config folder. Read afresh at every access, so an outside edit is seen at once; written
// whole and atomically. A missing, unreadable or malformed file reads as nothing stored.
class DefaultsFile {
public:
    DefaultsFile() = delete;

    // Undefined when nothing is stored under the key.
    static QJsonValue value(const QString& key);
    // Keeps every other key; a failed write goes unnoticed.
    static void setValue(const QString& key, const QJsonValue& value);
    static QString path();

private:
    static QJsonObject read();
    static void reportUnreadable(const QString& file, const QString& reason,
                                 const QByteArray& content);
};
