#pragma once

#include <QStringList>

// Typed access to the user's preferences, read from the defaults file at every use and written
// at once. Each getter applies its own default when nothing usable is stored.
class Settings {
public:
    Settings() = delete;

    static qint64 historyLimit(); // default 100
    static void setHistoryLimit(qint64 value);
    static qint64 menuTitleLength(); // default 60
    static void setMenuTitleLength(qint64 value);
    static bool showImagePreviews(); // default true
    static void setShowImagePreviews(bool value);
    static QStringList excludedApps(); // default: five password managers
    static void setExcludedApps(const QStringList& value);

private:
    static qint64 integer(const QString& key, qint64 defaultValue);
};
