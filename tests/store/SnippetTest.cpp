/*
 * Checks the snippet folder and snippet operations of the store through the StoreTest fixture.
 * Reads must run as query-only deferred transactions and writes as deferred transactions, each
 * with exact SQL text. New folders and snippets go one past the largest sortIndex in their list,
 * and listings order by sortIndex then id. Operations on missing ids, missing folders or an
 * exhausted index range must change nothing. Helpers add records through storage() and render
 * listings as "title:sortIndex" strings, while raw() and count() force and check table contents
 * directly.
 */
#include "QtPrinting.h"
#include "StoreTest.h"

#include <limits>

namespace {

class SnippetTest : public StoreTest {
protected:
    qint64 folder(const QString& title) {
        const std::optional<SnippetFolder> added = storage().addFolder(title);
        EXPECT_TRUE(added.has_value()) << qPrintable(title);
        return added ? added->id.value_or(-1) : -1;
    }

    Snippet snippet(qint64 folderID, const QString& title) {
        const std::optional<Snippet> added = storage().addSnippet(folderID, title, title + " text");
        EXPECT_TRUE(added.has_value()) << qPrintable(title);
        return added.value_or(Snippet{});
    }

    QStringList folderTitles() {
        QStringList titles;
        for (const SnippetFolder& folder : storage().snippetFolders())
            titles.append(QStringLiteral("%1:%2").arg(folder.title).arg(folder.sortIndex));
        return titles;
    }

    QStringList snippetTitles(qint64 folderID) {
        QStringList titles;
        for (const Snippet& snippet : storage().snippets(folderID))
            titles.append(QStringLiteral("%1:%2").arg(snippet.title).arg(snippet.sortIndex));
        return titles;
    }
};

} // namespace

// Each action must issue exactly the listed statements in order; reads switch query_only on before
// their transaction and off after the commit.
TEST_F(SnippetTest, OperationsRunTheirStatementsWordForWord) {
    const QString begin = "BEGIN DEFERRED TRANSACTION";
    const QString commit = "COMMIT TRANSACTION";
    const qint64 folderID = folder("f");
    const Snippet stored = snippet(folderID, "s");
    const struct {
        const char* name;
        std::function<void()> action;
        QStringList statements;
    } cases[] = {
        {"snippetFolders",
         [&] { storage().snippetFolders(); },
         {"PRAGMA query_only = 1", begin,
          R"(SELECT * FROM "snippetFolder" ORDER BY "sortIndex", "id")", commit,
          "PRAGMA query_only = 0"}},
        {"snippets",
         [&] { storage().snippets(folderID); },
         {"PRAGMA query_only = 1", begin,
          R"(SELECT * FROM "snippet" WHERE "folderID" = ? ORDER BY "sortIndex", "id")", commit,
          "PRAGMA query_only = 0"}},
        {"addFolder",
         [&] { storage().addFolder("g"); },
         {begin, "SELECT COALESCE(MAX(sortIndex), -1) FROM snippetFolder",
          R"(INSERT INTO "snippetFolder" ("id", "title", "sortIndex") VALUES (?,?,?))", commit}},
        {"addSnippet",
         [&] { storage().addSnippet(folderID, "t", "c"); },
         {begin, "SELECT COALESCE(MAX(sortIndex), -1) FROM snippet WHERE folderID = ?",
          R"(INSERT INTO "snippet" ("id", "folderID", "title", "content", "sortIndex") )"
          R"(VALUES (?,?,?,?,?))",
          commit}},
        {"update",
         [&] { storage().update(stored); },
         {begin,
          R"(UPDATE "snippet" SET "folderID"=?, "title"=?, "content"=?, "sortIndex"=? )"
          R"(WHERE "id"=?)",
          commit}},
        {"deleteSnippet",
         [&] { storage().deleteSnippet(*stored.id); },
         {begin, R"(DELETE FROM "snippet" WHERE "id" = ?)", commit}},
        {"deleteFolder",
         [&] { storage().deleteFolder(folderID); },
         {begin, R"(DELETE FROM "snippetFolder" WHERE "id" = ?)", commit}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(statementsOf(c.action), c.statements) << c.name;
}

TEST_F(SnippetTest, AdditionsGoAfterTheLastAndReturnTheStoredRecord) {
    // Surrounding spaces and non-Latin letters are stored as given, without trimming.
    const std::optional<SnippetFolder> first = storage().addFolder(QStringLiteral("  Работа "));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->title, "  Работа ");
    EXPECT_EQ(first->sortIndex, 0);
    // An empty title is accepted; with one folder at index 0, this one gets 1.
    const qint64 second = folder("");
    EXPECT_EQ(storage().snippetFolders(),
              QList<SnippetFolder>({*first, SnippetFolder{second, "", 1}}));

    snippet(second, "in second");
    // Indexes count within one folder: the second folder already has a snippet at 0, yet this
    // first snippet of the first folder also gets 0.
    const std::optional<Snippet> added = storage().addSnippet(*first->id, "Подпись", "С уважением");
    ASSERT_TRUE(added.has_value());
    EXPECT_EQ(*added, (Snippet{added->id, *first->id, "Подпись", "С уважением", 0}));
    EXPECT_TRUE(added->id.has_value());
    snippet(*first->id, "next");
    EXPECT_EQ(snippetTitles(*first->id), QStringList({"Подпись:0", "next:1"}));
    // The returned record must equal what a later read gives, id included.
    EXPECT_EQ(storage().snippets(*first->id).first(), *added);
}

// Indexes go a:0, b:1, c:2; deleting c makes the largest 1, so d takes 2, and deleting b leaves
// the largest at 2, so e takes 3 and the gap at 1 stays.
TEST_F(SnippetTest, DeletionsLeaveGapsAndOnlyTheLargestIndexIsReused) {
    folder("a");
    const qint64 b = folder("b");
    const qint64 c = folder("c");
    storage().deleteFolder(c);
    folder("d");
    storage().deleteFolder(b);
    folder("e");
    EXPECT_EQ(folderTitles(), QStringList({"a:0", "d:2", "e:3"}));
}

TEST_F(SnippetTest, EqualSortIndexesAreListedByID) {
    const qint64 a = folder("a");
    const qint64 b = folder("b");
    snippet(a, "x");
    snippet(a, "y");
    // Forcing every index to 5 leaves id as the only order; the final check confirms that id order
    // follows the order of adding.
    raw().execute("UPDATE snippetFolder SET sortIndex = 5");
    raw().execute("UPDATE snippet SET sortIndex = 5");
    EXPECT_EQ(folderTitles(), QStringList({"a:5", "b:5"}));
    EXPECT_EQ(snippetTitles(a), QStringList({"x:5", "y:5"}));
    EXPECT_LT(a, b);
}

TEST_F(SnippetTest, DeletingAFolderDeletesItsSnippetsOnly) {
    const qint64 a = folder("a");
    const qint64 b = folder("b");
    snippet(a, "x");
    snippet(b, "y");
    storage().deleteFolder(a);
    EXPECT_TRUE(storage().snippets(a).isEmpty());
    EXPECT_EQ(snippetTitles(b), QStringList({"y:0"}));
    // Only b's snippet remains in the whole table, not just in the listings.
    EXPECT_EQ(count("snippet"), 1);
}

TEST_F(SnippetTest, ASnippetForAMissingFolderIsNotStored) {
    const qint64 a = folder("a");
    storage().deleteFolder(a);
    // Both a deleted folder's id and one never used are refused, and listing a missing folder
    // gives an empty list.
    EXPECT_FALSE(storage().addSnippet(a, "t", "c").has_value());
    EXPECT_FALSE(storage().addSnippet(12345, "t", "c").has_value());
    EXPECT_EQ(count("snippet"), 0);
    EXPECT_TRUE(storage().snippets(12345).isEmpty());
}

TEST_F(SnippetTest, UpdateWritesAnExistingSnippetAndOtherwiseChangesNothing) {
    const qint64 a = folder("a");
    const qint64 b = folder("b");
    const Snippet first = snippet(a, "first");
    const Snippet second = snippet(a, "second");
    snippet(b, "in b");

    Snippet moved = second;
    moved.folderID = b;
    moved.title = QStringLiteral("moved");
    moved.content = QStringLiteral("new content");
    // The sortIndex of 1 from folder a is kept, so in b it lands after "in b:0".
    storage().update(moved);
    EXPECT_EQ(storage().snippets(b).last(), moved);
    EXPECT_EQ(snippetTitles(b), QStringList({"in b:0", "moved:1"}));

    Snippet withoutID = first;
    withoutID.id.reset();
    withoutID.title = QStringLiteral("changed");
    Snippet toNowhere = first;
    toNowhere.folderID = 999;
    Snippet deleted = snippet(a, "deleted");
    storage().deleteSnippet(*deleted.id);
    deleted.title = QStringLiteral("revived");
    // An update without an id, one into a missing folder and one for a deleted snippet each change
    // nothing: a still holds only first, and three rows remain (first, moved and "in b").
    for (const Snippet& change : {withoutID, toNowhere, deleted})
        storage().update(change);
    EXPECT_EQ(storage().snippets(a), QList<Snippet>({first}));
    EXPECT_EQ(count("snippet"), 3);
}

TEST_F(SnippetTest, DeletingAMissingIDChangesNothing) {
    const qint64 a = folder("a");
    snippet(a, "x");
    storage().deleteSnippet(999);
    storage().deleteFolder(999);
    EXPECT_EQ(count("snippetFolder"), 1);
    EXPECT_EQ(count("snippet"), 1);
}

TEST_F(SnippetTest, NoIndexAfterTheLargestPossibleMeansNoAddition) {
    const qint64 a = folder("a");
    snippet(a, "x");
    // With the largest index at the qint64 maximum no next index exists, so both additions are
    // refused rather than wrapping or reusing an index.
    raw().execute("UPDATE snippetFolder SET sortIndex = ?", {std::numeric_limits<qint64>::max()});
    raw().execute("UPDATE snippet SET sortIndex = ?", {std::numeric_limits<qint64>::max()});
    EXPECT_FALSE(storage().addFolder("b").has_value());
    EXPECT_FALSE(storage().addSnippet(a, "y", "c").has_value());
    EXPECT_EQ(count("snippetFolder"), 1);
    EXPECT_EQ(count("snippet"), 1);
}
