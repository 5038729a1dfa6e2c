#pragma once

#include <QString>

#include <compare>

// Orders version texts the way people read them: 1.10 after 1.9, 10.0 after 9.9.
//
// Both texts are walked side by side in pieces. A piece is either a run of ASCII digits or one
// other character:
// - two digit runs compare by the whole number they spell, of any length, so leading zeros do not
//   count: 1.02 and 1.2 are the same version;
// - any other pair compares by Unicode code point, case-sensitively; a digit run meeting another
//   character compares by its first digit, so 1.0 orders before 1.a and after 1.-;
// - digits outside ASCII (Arabic-Indic, full-width and the like) are ordinary characters: version
//   texts are written by machines in ASCII, and reading other scripts' digits as numbers would
//   make two different-looking texts the same version.
// The first difference decides; when every piece of the shorter text matched, the text with
// pieces left orders after, so 1.2.0 orders after 1.2.
class VersionComparison {
public:
    VersionComparison() = delete;

    static std::weak_ordering compare(const QString& left, const QString& right);
};
