#pragma once

#include <QByteArray>
#include <QSize>
#include <QStringList>

// A PNG picture of text lines, black DejaVu Sans on white, as a screenshot of a document would be.
class TextImage {
public:
    TextImage() = delete;

    static QByteArray png(QSize size, const QStringList& lines, int pixelSize);
};
