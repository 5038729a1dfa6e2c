/*
 * Checks the equality operators and qHash of SnippetFolder and Snippet against tables of record
 * pairs, then checks that QSet merges records that compare equal. Titles and contents that differ
 * only in Unicode composition must count as the same text. Every other difference, including
 * letter case, a trailing space or a zero id against an absent one, must count as unequal.
 */
#include "QtPrinting.h"
#include "Snippet.h"
#include "SnippetFolder.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Both strings hold the same word, once with a precomposed accented letter and once with a plain
// letter followed by a combining accent, so they differ code unit by code unit but are canonically
// equivalent.
const QString precomposed = QStringLiteral("caf\u00e9");
const QString combining = QStringLiteral("cafe\u0301");

// Both operand orders are tested so a one-sided comparison is caught. Equal records must hash
// alike because QSet relies on it; unequal records may still share a hash, so no hash check is
// made then.
template <class Record> void expectEquality(const Record& a, const Record& b, bool equal) {
    EXPECT_EQ(a == b, equal);
    EXPECT_EQ(b == a, equal);
    if (equal) {
        EXPECT_EQ(qHash(a, 7), qHash(b, 7));
    }
}

} // namespace

// The last case expects id 0 and an absent id to differ, so zero must not be read as absence.
TEST(RecordEqualityTest, FoldersCompareIdTitleUnderCanonicalEquivalenceAndSortIndex) {
    const struct {
        SnippetFolder a;
        SnippetFolder b;
        bool equal;
    } cases[] = {
        {{std::nullopt, "A", 0}, {std::nullopt, "A", 0}, true},
        {{1, "A", 0}, {std::nullopt, "A", 0}, false},
        {{1, "A", 0}, {1, "A", 0}, true},
        {{1, "A", 0}, {2, "A", 0}, false},
        {{1, "A", 0}, {1, "a", 0}, false},
        {{1, "A", 0}, {1, "A", 1}, false},
        {{1, precomposed, 0}, {1, combining, 0}, true},
        {{0, "A", 0}, {std::nullopt, "A", 0}, false},
    };
    for (const auto& c : cases)
        expectEquality(c.a, c.b, c.equal);
}

TEST(RecordEqualityTest, SnippetsCompareEveryFieldWithTextsUnderCanonicalEquivalence) {
    const Snippet base{5, 1, precomposed, precomposed, 2};
    const struct {
        Snippet other;
        bool equal;
    } cases[] = {
        {{5, 1, combining, combining, 2}, true},
        {{std::nullopt, 1, precomposed, precomposed, 2}, false},
        {{5, 2, precomposed, precomposed, 2}, false},
        {{5, 1, "cafe", precomposed, 2}, false},
        {{5, 1, precomposed, precomposed + " ", 2}, false},
        {{5, 1, precomposed, precomposed, 3}, false},
    };
    for (const auto& c : cases)
        expectEquality(base, c.other, c.equal);
    expectEquality(Snippet{std::nullopt, 1, "t", "c", 0}, Snippet{std::nullopt, 1, "t", "c", 0},
                   true);
}

TEST(RecordEqualityTest, EquivalentRecordsMeetInOneSetEntry) {
    const QSet<SnippetFolder> folders = {
        {1, precomposed, 0}, {1, combining, 0}, {std::nullopt, combining, 0}, {2, combining, 0}};
    // The first two folders are equivalent, so four entries collapse to three; the absent-id and
    // id-2 folders stay apart despite sharing the first folder's title.
    EXPECT_EQ(folders.size(), 3);
    // Title and content swap spellings between the two records, so both fields must be compared
    // and hashed in a form the two spellings share.
    const QSet<Snippet> snippets = {{1, 1, precomposed, combining, 0},
                                    {1, 1, combining, precomposed, 0}};
    EXPECT_EQ(snippets.size(), 1);
}
