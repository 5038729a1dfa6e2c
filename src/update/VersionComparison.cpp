/*
 * Splits both texts into pieces, with one PieceReader per text, and compares the pieces pairwise:
 * compareNumbers takes digit runs by value, and all else goes by code point.
 */
#include "VersionComparison.h"

#include <QList>

#include <algorithm>

namespace {

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// One piece of a version text, as a range of its code points.
struct Piece {
    qsizetype begin;
    qsizetype end;
};

class PieceReader {
public:
    // Works on code points, so a character outside the Basic Multilingual Plane is one piece, not
    // two halves.
    explicit PieceReader(const QString& text) : codePoints_(text.toUcs4()) {}

    bool atEnd() const { return position_ >= codePoints_.size(); }

    // A non-digit piece is always one code point; a digit piece takes every following digit, so
    // "12a" yields "12" and then "a".
    Piece next() {
        const qsizetype begin = position_++;
        if (isDigit(at(begin))) {
            while (!atEnd() && isDigit(at(position_)))
                ++position_;
        }
        return {begin, position_};
    }

    char32_t at(qsizetype index) const { return char32_t(codePoints_[index]); }
    bool isNumber(Piece piece) const { return isDigit(at(piece.begin)); }

private:
    QList<uint> codePoints_;
    qsizetype position_ = 0;
};

// Compares two digit runs by value without converting them: a run with more significant digits
// is larger, equally long ones compare digit by digit.
std::weak_ordering compareNumbers(const PieceReader& left, Piece a, const PieceReader& right,
                                  Piece b) {
    // Leading zeros are skipped but the last digit stays, so "007" is read as "7" and "000" as
    // "0".
    while (a.begin < a.end - 1 && left.at(a.begin) == U'0')
        ++a.begin;
    while (b.begin < b.end - 1 && right.at(b.begin) == U'0')
        ++b.begin;
    // After trimming, the longer run is larger: "10" beats "9" on length alone.
    if (const auto order = (a.end - a.begin) <=> (b.end - b.begin); order != 0)
        return order;
    for (; a.begin < a.end; ++a.begin, ++b.begin) {
        if (const auto order = left.at(a.begin) <=> right.at(b.begin); order != 0)
            return order;
    }
    return std::weak_ordering::equivalent;
}

} // namespace

std::weak_ordering VersionComparison::compare(const QString& left, const QString& right) {
    PieceReader leftPieces(left);
    PieceReader rightPieces(right);
    while (!leftPieces.atEnd() && !rightPieces.atEnd()) {
        const Piece a = leftPieces.next();
        const Piece b = rightPieces.next();
        // A mixed pair compares only first code points; a non-digit piece has just one anyway.
        const std::weak_ordering order =
            leftPieces.isNumber(a) && rightPieces.isNumber(b)
                ? compareNumbers(leftPieces, a, rightPieces, b)
                : std::weak_order(leftPieces.at(a.begin), rightPieces.at(b.begin));
        if (order != 0)
            return order;
    }
    // Once one side runs out, the side still holding pieces orders after; both run out together
    // gives equivalent.
    return !leftPieces.atEnd() <=> !rightPieces.atEnd();
}
