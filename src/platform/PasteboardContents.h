#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

// Everything one paste puts on the clipboard; absent parts are not offered at all.
struct PasteboardContents {
    std::optional<QList<QUrl>> fileURLs; // file:// URLs, in order (an empty list is still written)
    std::optional<QString> string;       // plain text
    std::optional<QByteArray> rtf;
    std::optional<QByteArray> png;
};
