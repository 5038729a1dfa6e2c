#include "Settings.h"

#include "DefaultsFile.h"

#include <QJsonArray>

namespace {

const QString historyLimitKey = QStringLiteral("historyLimit");
const QString menuTitleLengthKey = QStringLiteral("menuTitleLength");
const QString showImagePreviewsKey = QStringLiteral("showImagePreviews");
const QString excludedAppsKey = QStringLiteral("excludedApps");

// Password managers and the keyring viewer, excluded until the user stores a list of their own,
// as the active-window rule names them on Linux: 1Password, GNOME Passwords and Keys,
// KeePassXC, and Bitwarden from Debian's package and from Flatpak.
const QStringList defaultExcluded = {
    QStringLiteral("1password"),
    QStringLiteral("org.gnome.seahorse.Application"),
    QStringLiteral("org.keepassxc.KeePassXC"),
    QStringLiteral("bitwarden"),
    QStringLiteral("com.bitwarden.desktop"),
};

} // namespace

// JSON numbers that are written as whole numbers are kept as exact 64-bit integers by Qt, both
// when parsed and when written, so every qint64 round-trips; a number written with a fraction or
// an exponent is a double and counts only when it is a whole number within the 64-bit range.
qint64 Settings::integer(const QString& key, qint64 defaultValue) {
    const QJsonValue stored = DefaultsFile::value(key);
    return stored.isDouble() ? stored.toInteger(defaultValue) : defaultValue;
}

qint64 Settings::historyLimit() {
    return integer(historyLimitKey, 100);
}

void Settings::setHistoryLimit(qint64 value) {
    DefaultsFile::setValue(historyLimitKey, value);
}

qint64 Settings::menuTitleLength() {
    return integer(menuTitleLengthKey, 60);
}

void Settings::setMenuTitleLength(qint64 value) {
    DefaultsFile::setValue(menuTitleLengthKey, value);
}

bool Settings::showImagePreviews() {
    const QJsonValue stored = DefaultsFile::value(showImagePreviewsKey);
    if (stored.isBool())
        return stored.toBool();
    // A number counts only as 0 or 1; anything else keeps the default.
    return !(stored.isDouble() && stored.toDouble() == 0);
}

void Settings::setShowImagePreviews(bool value) {
    DefaultsFile::setValue(showImagePreviewsKey, value);
}

QStringList Settings::excludedApps() {
    const QJsonValue stored = DefaultsFile::value(excludedAppsKey);
    if (!stored.isArray())
        return defaultExcluded;
    QStringList apps;
    for (const QJsonValue element : stored.toArray()) {
        if (!element.isString())
            return defaultExcluded;
        apps.append(element.toString());
    }
    return apps;
}

void Settings::setExcludedApps(const QStringList& value) {
    DefaultsFile::setValue(excludedAppsKey, QJsonArray::fromStringList(value));
}
