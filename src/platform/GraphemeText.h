#pragma once

#include <QString>

// Cuts of texts in user-perceived characters (grapheme clusters), never inside one.
class GraphemeText {
public:
    GraphemeText() = delete;

    // No title, at capture or in a menu, is longer than this many code units, however few
    // characters it holds: one character can carry any number of combining marks, and laying
    // out a megabyte of them takes seconds.
    static constexpr qsizetype titleCodeUnits = 4096;

    // The longest start of the text made of whole characters, at most `characters` of them and
    // at most `codeUnits` code units long (all of the text when it fits both; none when either
    // is 0 or less). Only the text up to the code-unit bound is looked at, so a long text costs no
    // more than a short one.
    static QString prefix(const QString& text, qsizetype characters, qsizetype codeUnits);
};
