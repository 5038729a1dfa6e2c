#pragma once

#include <QColor>
#include <QImage>
#include <QStringList>

// Pictures of text for the recognizers to read.
class RenderedText {
public:
    RenderedText() = delete;

    // Black text in large DejaVu Sans, one line under the other, on the given background.
    static QImage lines(const QStringList& text, QColor background);
};
