#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

// The two clipboard encodings of a list of files: text/uri-list (RFC 2483) and the
// x-special/gnome-copied-files form that GNOME-style file managers use ("copy" or "cut", then one
// URL a line).
class FileURLList {
public:
    FileURLList() = delete;

    // The file:// URLs of a text/uri-list, in order; other URLs and comment lines are dropped.
    static QList<QUrl> fromUriList(const QByteArray& bytes);
    // The file:// URLs of an x-special/gnome-copied-files text, in order.
    static QList<QUrl> fromGnomeCopiedFiles(const QByteArray& bytes);

    static QByteArray toUriList(const QList<QUrl>& urls);
    static QByteArray toGnomeCopiedFiles(const QList<QUrl>& urls);
};
