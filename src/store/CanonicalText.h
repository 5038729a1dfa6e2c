#pragma once

#include <QString>

// Texts compared as Unicode texts under canonical equivalence: a letter with a combining accent
// equals the same letter precomposed.
class CanonicalText {
public:
    CanonicalText() = delete;

    static bool equal(const QString& a, const QString& b);
    // The one form that canonically equivalent texts share; hash this, not the text itself.
    static QString canonical(const QString& text);
};
