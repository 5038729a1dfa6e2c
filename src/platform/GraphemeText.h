#pragma once

#include <QString>

// Lengths and cuts of texts in user-perceived characters (grapheme clusters), never code units.
class GraphemeText {
public:
    GraphemeText() = delete;

    static qsizetype count(const QString& text);
    // The first n user-perceived characters of the text (all of it when shorter; none for n <= 0).
    static QString prefix(const QString& text, qsizetype n);
};
