/*
 * Converts file lists between bytes and URLs for both clipboard encodings. The two readers share
 * one line filter that keeps only valid local-file URLs, while the writers emit CR LF lines or a
 * header line with newline-joined URLs.
 */
#include "FileURLList.h"

namespace {

QList<QUrl> fileURLsOfLines(const QList<QByteArray>& lines) {
    QList<QUrl> urls;
    for (const QByteArray& line : lines) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith('#'))
            continue;
        const QUrl url = QUrl::fromEncoded(trimmed);
        if (url.isValid() && url.isLocalFile())
            urls.append(url);
    }
    return urls;
}

} // namespace

QList<QUrl> FileURLList::fromUriList(const QByteArray& bytes) {
    return fileURLsOfLines(bytes.split('\n'));
}

QList<QUrl> FileURLList::fromGnomeCopiedFiles(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty())
        lines.removeFirst(); // the operation: "copy" or "cut"
    return fileURLsOfLines(lines);
}

QByteArray FileURLList::toUriList(const QList<QUrl>& urls) {
    // RFC 2483 ends every line with CR LF, the last one included.
    QByteArray list;
    for (const QUrl& url : urls)
        list += url.toEncoded() + "\r\n";
    return list;
}

QByteArray FileURLList::toGnomeCopiedFiles(const QList<QUrl>& urls) {
    // The header is always "copy", never "cut".
    QList<QByteArray> lines{"copy"};
    for (const QUrl& url : urls)
        lines.append(url.toEncoded());
    return lines.join('\n');
}
