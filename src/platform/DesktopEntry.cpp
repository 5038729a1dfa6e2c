/*
 * Reads just enough of a desktop-entry file to tell whether it is a shown application and to match
 * windows against it. desktopEntryGroup parses the leading [Desktop Entry] group into unescaped
 * values, read checks Type, Name and Hidden on them, and programOfExec reduces the Exec line to a
 * program file name.
 */
#include "DesktopEntry.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

namespace {

// The escapes of a desktop-entry string value: \s \n \t \r \\.
QString unescaped(const QString& value) {
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A lone trailing backslash is kept as it is instead of being read past the end.
        if (c != u'\\' || i + 1 == value.size()) {
            text += c;
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 's':
            text += u' ';
            break;
        case 'n':
            text += u'\n';
            break;
        case 't':
            text += u'\t';
            break;
        case 'r':
            text += u'\r';
            break;
        default:
            text += next;
            break;
        }
    }
    return text;
}

// The first word of an Exec line: up to the first unquoted space, double quotes removed and the
// characters behind a backslash inside them taken literally.
QString programOfExec(const QString& exec) {
    QString program;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        // A quote only toggles the state and is dropped: "/opt/my app/run" %U collects /opt/my
        // app/run and stops at the unquoted space.
        if (c == u'"')
            quoted = !quoted;
        else if (quoted && c == u'\\' && i + 1 < exec.size())
            program += exec[++i];
        else if (!quoted && c.isSpace())
            break;
        else
            program += c;
    }
    // Only the last path component is kept, so /usr/bin/foo %U gives "foo".
    return QFileInfo(program).fileName();
}

// The keys of the [Desktop Entry] group, or nothing when it is not the first group.
std::optional<QHash<QString, QString>> desktopEntryGroup(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // trimmed() below also strips the carriage return that CR LF line ends leave.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    bool inGroup = false;
    QHash<QString, QString> keys;
    for (const QString& rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // A second group header ends the scan, so keys of later groups are never read.
            if (inGroup)
                break;
            if (line != QLatin1String("[Desktop Entry]"))
                return std::nullopt;
            inGroup = true;
            continue;
        }
        // A key line before any group header makes the whole file unusable.
        if (!inGroup)
            return std::nullopt;
        const qsizetype equals = line.indexOf(u'=');
        // equals <= 0 covers both a line with no "=" (-1) and one with an empty key (0).
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // The first occurrence of a key wins and later duplicates are ignored.
        if (!keys.contains(key))
            keys.insert(key, unescaped(line.mid(equals + 1).trimmed()));
    }
    // An empty file or one of comments only has no group and yields nothing.
    if (!inGroup)
        return std::nullopt;
    return keys;
}

} // namespace

std::optional<DesktopEntry> DesktopEntry::read(const QString& path) {
    if (!path.endsWith(QLatin1String(".desktop")))
        return std::nullopt;
    const std::optional<QHash<QString, QString>> keys = desktopEntryGroup(path);
    if (!keys || keys->value(QStringLiteral("Type")) != QLatin1String("Application") ||
        keys->value(QStringLiteral("Name")).isEmpty() ||
        keys->value(QStringLiteral("Hidden")) == QLatin1String("true"))
        return std::nullopt;
    // A missing StartupWMClass or Exec becomes an empty string, which never matches because window
    // names are compared only when non-empty.
    return DesktopEntry{keys->value(QStringLiteral("StartupWMClass")),
                        programOfExec(keys->value(QStringLiteral("Exec")))};
}

bool DesktopEntry::isHidden(const QString& path) {
    const std::optional<QHash<QString, QString>> keys = desktopEntryGroup(path);
    // A file that cannot be opened or has no leading [Desktop Entry] group counts as not hidden.
    return keys && keys->value(QStringLiteral("Hidden")) == QLatin1String("true");
}
