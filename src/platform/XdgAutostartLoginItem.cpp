#include "XdgAutostartLoginItem.h"

#include "DesktopEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace {

// Characters an Exec argument may hold without quotes.
bool isPlain(QChar c) {
    return c.isLetterOrNumber() || QStringView(u"/._-+,:@").contains(c);
}

} // namespace

bool XdgAutostartLoginItem::isEnabled() const {
    const QString entry = path();
    return QFileInfo(entry).isFile() && !DesktopEntry::isHidden(entry);
}

bool XdgAutostartLoginItem::enable() {
    const QString entry = path();
    if (!QDir().mkpath(QFileInfo(entry).path()))
        return false;
    QSaveFile file(entry);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString text =
        QStringLiteral("[Desktop Entry]\nType=Application\nName=Korvela\nExec=%1\nIcon=korvela\n")
            .arg(execLine(QCoreApplication::applicationFilePath()));
    file.write(text.toUtf8());
    return file.commit();
}

bool XdgAutostartLoginItem::disable() {
    const QString entry = path();
    if (!QFileInfo::exists(entry))
        return true;
    QFile::remove(entry);
    return !isEnabled();
}

QString XdgAutostartLoginItem::path() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/korvela.desktop");
}

QString XdgAutostartLoginItem::execLine(const QString& program) {
    QString argument = program;
    if (!std::all_of(program.cbegin(), program.cend(), isPlain)) {
        // Quoted as the desktop entry rules ask: inside double quotes a backslash goes before ",
        // `, $ and \.
        argument.clear();
        for (const QChar c : program) {
            if (QStringView(u"\"`$\\").contains(c))
                argument += u'\\';
            argument += c;
        }
        argument = u'"' + argument + u'"';
    }
    // Then the value escapes of every string in the file, and %% for a literal percent sign,
    // which Exec alone reads as a field code.
    QString value;
    for (const QChar c : argument) {
        switch (c.unicode()) {
        case '\\':
            value += QStringLiteral("\\\\");
            break;
        case '\n':
            value += QStringLiteral("\\n");
            break;
        case '\t':
            value += QStringLiteral("\\t");
            break;
        case '\r':
            value += QStringLiteral("\\r");
            break;
        case '%':
            value += QStringLiteral("%%");
            break;
        default:
            value += c;
        }
    }
    return value;
}
