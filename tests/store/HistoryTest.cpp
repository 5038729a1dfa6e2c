/*
 * Tests the clip history of the store through the StoreTest fixture. It covers inserting, bumping
 * a repeated identical text to the top, and trimming to the history limit. It also covers listing
 * newest first with LIKE search, the lighter recentEntries listing, recognised-text updates and
 * clearing. It checks that a write whose statements fail is undone whole. Most calls go through
 * storage(), while raw() writes straight into the file apart from it, as another process or odd
 * data would. statementsOf compares exact SQL texts, and historyReads runs the same checks on both
 * recent and recentEntries.
 */
#include "QtPrinting.h"
#include "RecordQueries.h"
#include "Settings.h"
#include "StoreTest.h"

#include <QSet>
#include <QTextBoundaryFinder>

#include <functional>

namespace {

class HistoryTest : public StoreTest {
protected:
    // Rows written straight into the file in one transaction: text "row N", created N seconds
    // after the fixed time, so row 0 is the oldest.
    void addRows(int count) {
        // Rows go in through RecordQueries rather than storage(), so they are neither bumped nor
        // trimmed. Wrapping the loop in one transaction keeps adding a thousand rows quick.
        raw().execute("BEGIN");
        for (int i = 0; i < count; ++i) {
            ClipItem item = textItem(QStringLiteral("row %1").arg(i), fixedTime(i));
            RecordQueries::insert(raw(), item);
        }
        raw().execute("COMMIT");
    }
};

// The two reads of the history, which list the same entries for the same limit and search.
const struct {
    const char* name;
    std::function<QList<ClipItem>(Storage&, std::optional<qint64>, const std::optional<QString>&)>
        list;
} historyReads[] = {
    {"recent", [](Storage& storage, std::optional<qint64> limit,
                  const std::optional<QString>& search) { return storage.recent(limit, search); }},
    {"recentEntries",
     [](Storage& storage, std::optional<qint64> limit, const std::optional<QString>& search) {
         // 1500 is the number of user-perceived characters of text each entry has to keep, as the
         // long-text test checks.
         return storage.recentEntries(limit, search, 1500);
     }},
};

// The first n user-perceived characters.
QString graphemePrefix(const QString& text, qsizetype n) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    // end stays at the last boundary reached. A text with fewer than n graphemes therefore comes
    // back whole, and n = 0 gives an empty string.
    for (qsizetype taken = 0; taken < n && finder.toNextBoundary() != -1; ++taken)
        end = finder.position();
    return text.left(end);
}

QStringList titles(const QList<ClipItem>& items) {
    QStringList result;
    for (const ClipItem& item : items)
        result.append(item.title);
    return result;
}

} // namespace

TEST_F(HistoryTest, OperationsRunTheirStatementsWordForWord) {
    const QString begin = "BEGIN DEFERRED TRANSACTION";
    const QString commit = "COMMIT TRANSACTION";
    const QString findText = R"(SELECT * FROM "clip" WHERE ("kind" = ?) AND ("text" = ?) LIMIT 1)";
    const QString readOnly = "PRAGMA query_only = 1";
    const QString writable = "PRAGMA query_only = 0";
    // The cases share one store and run in order. "insert same text" therefore meets the row made
    // by "insert new text", so it updates it and runs no trimming DELETE. Reads are wrapped in
    // query_only 1 and 0. A searching recentEntries first checks data_version and reads the ids of
    // rows that hold recognised text. With no such rows stored, this yields the empty "id IN ()".
    // Without a search it runs none of that.
    const struct {
        const char* name;
        std::function<void()> action;
        QStringList statements;
    } cases[] = {
        {"insert new text",
         [&] { storage().insert(textItem("a")); },
         {begin, findText,
          R"(INSERT INTO "clip" ("id", "kind", "title", "text", "data", "rtf", "ocrText", )"
          R"("appBundleID", "createdAt") VALUES (?,?,?,?,?,?,?,?,?))",
          "DELETE FROM clip WHERE id NOT IN\n(SELECT id FROM clip ORDER BY createdAt DESC LIMIT ?)",
          commit}},
        {"insert same text",
         [&] { storage().insert(textItem("a")); },
         {begin, findText,
          R"(UPDATE "clip" SET "kind"=?, "title"=?, "text"=?, "data"=?, "rtf"=?, "ocrText"=?, )"
          R"("appBundleID"=?, "createdAt"=? WHERE "id"=?)",
          commit}},
        {"recent with search and limit",
         [&] { storage().recent(40, QStringLiteral("x")); },
         {readOnly, begin,
          R"(SELECT * FROM "clip" WHERE ("title" LIKE ?) OR ("text" LIKE ?) OR ("ocrText" LIKE ?) )"
          R"(ORDER BY "createdAt" DESC LIMIT 40)",
          commit, writable}},
        {"recentEntries with search and limit",
         [&] { storage().recentEntries(40, QStringLiteral("x"), 1500); },
         {readOnly, begin, "PRAGMA data_version",
          R"(SELECT "id" FROM "clip" WHERE typeof("ocrText") != 'null')",
          R"(SELECT "id", "kind", "title", "createdAt", typeof("text") AS "textType" )"
          R"(FROM "clip" WHERE ("title" LIKE ?) OR ("text" LIKE ?) OR ("id" IN ()) )"
          R"(ORDER BY "createdAt" DESC LIMIT 40)",
          commit, writable}},
        {"recentEntries of everything",
         [&] { storage().recentEntries(std::nullopt, std::nullopt, 1500); },
         {readOnly, begin,
          R"(SELECT "id", "kind", "title", "createdAt", typeof("text") AS "textType" )"
          R"(FROM "clip" ORDER BY "createdAt" DESC)",
          commit, writable}},
        {"recent of everything",
         [&] { storage().recent(std::nullopt, QString()); },
         {readOnly, begin, R"(SELECT * FROM "clip" ORDER BY "createdAt" DESC)", commit, writable}},
        {"clip by id",
         [&] { storage().clip(1); },
         {readOnly, begin, R"(SELECT * FROM "clip" WHERE "id" = ? LIMIT 1)", commit, writable}},
        {"setOCRText",
         [&] { storage().setOCRText("t", 1); },
         {begin, "UPDATE clip SET ocrText = ? WHERE id = ?", commit}},
        {"clearAll", [&] { storage().clearAll(); }, {begin, R"(DELETE FROM "clip")", commit}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(statementsOf(c.action), c.statements) << c.name;
    // The trimming statement's text, newline included, must stay exactly 86 characters long.
    EXPECT_EQ(QString("DELETE FROM clip WHERE id NOT IN\n(SELECT id FROM clip ORDER BY createdAt "
                      "DESC LIMIT ?)")
                  .size(),
              86);
}

TEST_F(HistoryTest, InsertStoresEveryFieldInItsStoredForm) {
    // The nine bytes include a zero. hex(data) below shows that all of them were stored.
    ClipItem item = imageItem(QByteArray("\x89PNG\0data", 9));
    // An empty but present rtf is stored as a zero-length blob, not as NULL, and reads back as an
    // empty array.
    item.rtf = QByteArray();
    item.appBundleID = QStringLiteral("org.gimp.GIMP");
    const std::optional<qint64> id = storage().insert(item);
    ASSERT_TRUE(id.has_value());
    // Each column is shown as SQL sees it. id is a number, there is no text, the image bytes
    // appear in hex and rtf is an empty blob. Recognised text is NULL, and createdAt is text in
    // the UTC millisecond form of fixedTime(0).
    EXPECT_EQ(texts("SELECT quote(id) || '|' || kind || '|' || title || '|' || typeof(text) || '|' "
                    "|| hex(data) || '|' || typeof(rtf) || length(rtf) || '|' || typeof(ocrText) "
                    "|| '|' || appBundleID || '|' || typeof(createdAt) || ' ' || createdAt "
                    "FROM clip"),
              QStringList(QString::number(*id) +
                          "|image|Изображение|null|89504E470064617461|blob0|null|org.gimp.GIMP|"
                          "text 2024-03-05 14:07:09.042"));
    const std::optional<ClipItem> stored = storage().clip(*id);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->id, id);
    EXPECT_EQ(stored->kind, ClipKind::image);
    EXPECT_EQ(stored->data, item.data);
    EXPECT_EQ(stored->rtf, QByteArray());
    EXPECT_FALSE(stored->text || stored->ocrText);
    EXPECT_EQ(stored->createdAt, fixedTime(0));
    // An id past the last row gives no clip rather than an error.
    EXPECT_FALSE(storage().clip(*id + 1).has_value());
}

TEST_F(HistoryTest, CopyingTheSameTextAgainMovesTheFirstEntryToTheTop) {
    ClipItem first = textItem("same", fixedTime(0));
    first.appBundleID = QStringLiteral("org.first");
    ASSERT_TRUE(storage().insert(first).has_value());
    ASSERT_TRUE(storage().insert(textItem("other", fixedTime(10))).has_value());

    // The repeat's own time, title and app id are dropped. The bump keeps the first row's title
    // and appBundleID and sets createdAt to the current time. That is why the row moves above
    // "other" even though the repeat carries an older time.
    ClipItem again = textItem("same", fixedTime(-1000));
    again.title = QStringLiteral("new title");
    again.appBundleID = QStringLiteral("org.second");
    const QDateTime before = QDateTime::currentDateTimeUtc();
    // A bump returns no id, which lets callers tell it apart from a new row.
    EXPECT_FALSE(storage().insert(again).has_value());

    const QList<ClipItem> items = storage().recent();
    ASSERT_EQ(titles(items), QStringList({"same", "other"}));
    EXPECT_GE(items.first().createdAt, before);
    EXPECT_LE(items.first().createdAt, QDateTime::currentDateTimeUtc());
    EXPECT_EQ(items.first().appBundleID, QStringLiteral("org.first"));
}

TEST_F(HistoryTest, ABumpTakesTheNewRichTextOnlyWhenItBringsOne) {
    const std::optional<QByteArray> none;
    const struct {
        std::optional<QByteArray> first;
        std::optional<QByteArray> second;
        std::optional<QByteArray> kept;
    } cases[] = {
        {QByteArray("{\\rtf1 a}"), none, QByteArray("{\\rtf1 a}")},
        {QByteArray("{\\rtf1 a}"), QByteArray("{\\rtf1 b}"), QByteArray("{\\rtf1 b}")},
        {none, QByteArray("{\\rtf1 b}"), QByteArray("{\\rtf1 b}")},
        {QByteArray("{\\rtf1 a}"), QByteArray(), QByteArray()},
        {none, none, none},
    };
    // An absent rtf in the repeat keeps the stored one. Any present value, even an empty one,
    // replaces it. When both are absent, none is kept.
    for (const auto& c : cases) {
        storage().clearAll();
        ClipItem item = textItem("text");
        item.rtf = c.first;
        storage().insert(item);
        item.rtf = c.second;
        storage().insert(item);
        const QList<ClipItem> items = storage().recent();
        ASSERT_EQ(items.size(), 1);
        EXPECT_EQ(items.first().rtf, c.kept)
            << c.first.value_or("-").constData() << " then " << c.second.value_or("-").constData();
    }
}

TEST_F(HistoryTest, OnlyAnIdenticalTextIsBumped) {
    auto withoutText = [] {
        ClipItem item = textItem("x");
        item.text.reset();
        return item;
    };
    auto fileItem = [this](const QString& paths) {
        ClipItem item = textItem(paths);
        item.kind = ClipKind::file;
        return item;
    };
    // Three UTF-16 units with a NUL in the middle. The explicit length keeps the text from ending
    // at the zero.
    const QString zero = QStringView(u"a\0b", 3).toString();
    const struct {
        const char* name;
        ClipItem first;
        ClipItem second;
        int rows;
    } cases[] = {
        {"letter case", textItem("Привет"), textItem("привет"), 2},
        {"normalisation", textItem("caf\u00e9"), textItem("cafe\u0301"), 2},
        {"trailing space", textItem("word"), textItem("word "), 2},
        {"identical images", imageItem("png"), imageItem("png"), 2},
        {"identical file lists", fileItem("/a\n/b"), fileItem("/a\n/b"), 2},
        {"file list and text alike", fileItem("/a"), textItem("/a"), 2},
        {"text clips without text", withoutText(), withoutText(), 2},
        {"texts alike up to U+0000", textItem(zero), textItem(QStringLiteral("a")), 2},
        {"identical texts", textItem("Привет"), textItem("Привет"), 1},
        {"identical texts with U+0000", textItem(zero), textItem(zero), 1},
    };
    // Bumping needs an exact match of kind text against text. Differences in letter case, Unicode
    // normalisation or a trailing space give a second row. Images, file lists and text clips
    // without text are never bumped. The comparison reaches past a U+0000, so "a\0b" and "a" stay
    // apart.
    for (const auto& c : cases) {
        storage().clearAll();
        ASSERT_TRUE(storage().insert(c.first).has_value()) << c.name;
        EXPECT_EQ(storage().insert(c.second).has_value(), c.rows == 2) << c.name;
        EXPECT_EQ(count("clip"), c.rows) << c.name;
    }
    // The text still holds all three characters after storing, NUL included.
    EXPECT_EQ(storage().recent().first().text, zero);
}

TEST_F(HistoryTest, InsertTrimsTheHistoryToTheLimitByCreationTime) {
    const struct {
        const char* name;
        qint64 limit;
        qint64 newItemSeconds;
        qint64 rows;
        bool newItemKept;
    } cases[] = {
        {"full history loses its oldest", 100, 1000, 100, true},
        {"limit 0 deletes everything", 0, 1000, 0, false},
        {"negative limit deletes nothing", -1, 1000, 101, true},
        {"an older new item trims itself", 100, -5, 100, false},
    };
    // Each case starts with 100 rows. Limit 100 removes the oldest row, "row 0", so the last one
    // listed is "row 1". Limit 0 removes the new row too. A negative limit trims nothing and
    // leaves 101 rows. A new item older than every row is itself the one cut. In every case insert
    // still returns the id.
    for (const auto& c : cases) {
        storage().clearAll();
        addRows(100);
        Settings::setHistoryLimit(c.limit);
        const std::optional<qint64> id =
            storage().insert(textItem(QStringLiteral("new"), fixedTime(c.newItemSeconds)));
        ASSERT_TRUE(id.has_value()) << c.name;
        EXPECT_EQ(count("clip"), c.rows) << c.name;
        EXPECT_EQ(storage().clip(*id).has_value(), c.newItemKept) << c.name;
        if (c.rows == 100 && c.newItemKept) {
            EXPECT_EQ(storage().recent().last().title, "row 1") << c.name;
        }
    }
}

TEST_F(HistoryTest, RecentListsNewestFirstUpToItsLimit) {
    addRows(1000);
    for (const auto& read : historyReads) {
        const QList<ClipItem> newest = read.list(storage(), 40, std::nullopt);
        ASSERT_EQ(newest.size(), 40) << read.name;
        // Rows were added oldest first, so the newest 40 are rows 999 down to 960. A limit of 0
        // gives an empty list, not everything.
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(newest[i].title, QStringLiteral("row %1").arg(999 - i)) << read.name;
        const QList<ClipItem> all = read.list(storage(), std::nullopt, std::nullopt);
        ASSERT_EQ(all.size(), 1000) << read.name;
        EXPECT_EQ(all.last().title, "row 0") << read.name;
        EXPECT_TRUE(read.list(storage(), 0, std::nullopt).isEmpty()) << read.name;
    }
}

TEST_F(HistoryTest, SearchMatchesTitleTextOrRecognisedTextWithLikeRules) {
    auto add = [this](const QString& title, std::optional<QString> text,
                      std::optional<QString> ocrText, qint64 seconds) {
        ClipItem item = textItem(title, fixedTime(seconds));
        item.title = title;
        item.text = text;
        item.ocrText = ocrText;
        ASSERT_TRUE(storage().insert(item).has_value());
    };
    add("Итог", QStringLiteral("пятьсот: 500 рублей"), std::nullopt, 1);
    add("Hello World", QStringLiteral("greeting"), std::nullopt, 2);
    add("screenshot", std::nullopt, QStringLiteral("Счёт 42"), 3);
    add("under_score", QStringLiteral("x"), std::nullopt, 4);
    // SQLite's LIKE folds case only for ASCII letters. So "hello" and "GREET" match, while "итог"
    // misses "Итог" and "счёт" misses the recognised "Счёт". % and _ act as wildcards: "5%0" and
    // "5_0" match "500", and "_" matches every row. An empty search lists everything.
    const struct {
        QString search;
        QStringList titles;
    } cases[] = {
        {"", {"under_score", "screenshot", "Hello World", "Итог"}},
        {"hello", {"Hello World"}},
        {"WORLD", {"Hello World"}},
        {"GREET", {"Hello World"}},
        {"итог", {}},
        {"Итог", {"Итог"}},
        {"счёт", {}},
        {"Счёт", {"screenshot"}},
        {"5%0", {"Итог"}},
        {"5_0", {"Итог"}},
        {"r_s", {"under_score"}},
        {"_", {"under_score", "screenshot", "Hello World", "Итог"}},
        {"nothing like it", {}},
    };
    for (const auto& read : historyReads) {
        for (const auto& c : cases)
            EXPECT_EQ(titles(read.list(storage(), 40, c.search)), c.titles)
                << read.name << " " << qPrintable(c.search);
        // Three rows contain a Latin "o"; "Итог" holds only a Cyrillic one. With limit 2 the two
        // newest of the three are listed.
        EXPECT_EQ(titles(read.list(storage(), 2, QString("o"))),
                  QStringList({"under_score", "screenshot"}))
            << read.name;
    }
}

TEST_F(HistoryTest, RecentEntriesHoldWhatTheMenuShowsAndNothingElse) {
    ClipItem image = imageItem(QByteArray("\x89PNG\0data", 9), fixedTime(2));
    image.ocrText = QStringLiteral("recognised");
    image.appBundleID = QStringLiteral("org.gimp.GIMP");
    ClipItem rich = textItem(QStringLiteral("rich"), fixedTime(1));
    rich.rtf = QByteArray("{\\rtf1 rich}");
    rich.appBundleID = QStringLiteral("org.kde.kate");
    ASSERT_TRUE(storage().insert(image).has_value());
    ASSERT_TRUE(storage().insert(rich).has_value());
    ASSERT_TRUE(storage().insert(textItem(QStringLiteral("plain"), fixedTime(0))).has_value());

    // The checks on full show that the fields missing from entries were left out by recentEntries,
    // not absent from storage.
    const QList<ClipItem> full = storage().recent();
    const QList<ClipItem> entries = storage().recentEntries(std::nullopt, std::nullopt, 1500);
    ASSERT_EQ(full.size(), 3);
    ASSERT_EQ(entries.size(), full.size());
    EXPECT_EQ(full.first().data, image.data);
    EXPECT_EQ(full.first().ocrText, image.ocrText);
    EXPECT_EQ(full[1].rtf, rich.rtf);
    for (qsizetype i = 0; i < full.size(); ++i) {
        EXPECT_EQ(entries[i].id, full[i].id) << i;
        EXPECT_EQ(entries[i].kind, full[i].kind) << i;
        EXPECT_EQ(entries[i].title, full[i].title) << i;
        EXPECT_EQ(entries[i].text, full[i].text) << i;
        EXPECT_EQ(entries[i].createdAt, full[i].createdAt) << i;
        EXPECT_EQ(entries[i].data, std::nullopt) << i;
        EXPECT_EQ(entries[i].rtf, std::nullopt) << i;
        EXPECT_EQ(entries[i].ocrText, std::nullopt) << i;
        EXPECT_EQ(entries[i].appBundleID, std::nullopt) << i;
    }
}

// A copied log file of many megabytes is listed with the start of its text only, yet always
// with as many whole user-perceived characters as asked for, whatever the script.
TEST_F(HistoryTest, RecentEntriesReadOnlyTheStartOfALongText) {
    // An "e" followed by 19 combining accents is one user-perceived character of 20 UTF-16 units.
    const QString combining = QStringLiteral("e") + QString(19, QChar(0x0301));
    // Family members joined by zero-width joiners form one grapheme made of many code units.
    const QString family = QStringLiteral("👨‍👩‍👧‍👦");
    const struct {
        const char* name;
        QString text;
        bool cut;
    } cases[] = {
        {"short", QStringLiteral("a short text"), false},
        {"empty", QStringLiteral(""), false},
        {"just over the first read", QString(16 * 1024 + 1, u'a'), true},
        // One byte ahead, so that a two-byte letter straddles every power-of-two cut.
        {"Cyrillic", QStringLiteral("a") + QString(3'000'000, u'ж'), true},
        {"combining marks", combining.repeated(20'000), true},
        {"emoji families", family.repeated(20'000), true},
    };
    constexpr qsizetype characters = 1500;
    for (const auto& c : cases) {
        storage().clearAll();
        ASSERT_TRUE(storage().insert(textItem(c.text)).has_value()) << c.name;
        const QList<ClipItem> entries = storage().recentEntries(1, std::nullopt, characters);
        ASSERT_EQ(entries.size(), 1) << c.name;
        ASSERT_TRUE(entries.front().text.has_value()) << c.name;
        const QString& listed = *entries.front().text;

        // The listing may run past 1500 characters. It must still be a prefix of the stored text
        // and hold at least its first 1500 whole graphemes, or the whole text. When the case is
        // cut, the listing must be shorter than the text.
        EXPECT_TRUE(c.text.startsWith(listed)) << c.name;
        EXPECT_EQ(graphemePrefix(listed, characters), graphemePrefix(c.text, characters)) << c.name;
        if (c.cut)
            EXPECT_LT(listed.size(), c.text.size()) << c.name;
        else
            EXPECT_EQ(listed, c.text) << c.name;
    }
}

// The menu's search matches recognised texts kept in memory; whoever changes them, on the store's
// connection or from another process, the next search finds exactly what the full read finds.
TEST_F(HistoryTest, SearchOfEntriesFollowsEveryChangeOfRecognisedText) {
    auto addImage = [this](const QString& title, std::optional<QString> ocrText, qint64 seconds) {
        ClipItem item = imageItem(QByteArray(64 * 1024, 'x'), fixedTime(seconds));
        item.title = title;
        item.ocrText = ocrText;
        // value_or(-1) gives -1 when the insert returns no id.
        return storage().insert(item).value_or(-1);
    };
    const qint64 invoice = addImage("invoice", QStringLiteral("Счёт 42"), 1);
    const qint64 later = addImage("later", std::nullopt, 2);
    const struct {
        const char* name;
        std::function<void()> change;
        QStringList foundBySchet;
        QStringList foundByReceipt;
    } steps[] = {
        {"as stored", [] {}, {"invoice"}, {}},
        {"recognised afterwards",
         [&] { storage().setOCRText(QStringLiteral("receipt: Счёт 7"), later); },
         {"later", "invoice"},
         {"later"}},
        {"recognised again on this connection",
         [&] { storage().setOCRText(QStringLiteral("nothing"), invoice); },
         {"later"},
         {"later"}},
        {"changed by another process",
         [&] { raw().execute("UPDATE clip SET ocrText = 'Счёт 1' WHERE title = 'invoice'"); },
         {"later", "invoice"},
         {"later"}},
        {"deleted by another process",
         [&] { raw().execute("DELETE FROM clip WHERE title = 'later'"); },
         {"invoice"},
         {}},
        {"inserted with its text",
         [&] { addImage("new", QStringLiteral("RECEIPT"), 3); },
         {"invoice"},
         {"new"}},
        {"all cleared", [&] { storage().clearAll(); }, {}, {}},
    };
    // After each change, both reads must find the same titles. The raw() steps change rows apart
    // from storage(), so recentEntries stays right only if the store notices changes made outside
    // its own writes. "receipt" matches "RECEIPT" through ASCII case folding, but "Счёт" matches
    // only the same case.
    for (const auto& step : steps) {
        step.change();
        for (const auto& [search, expected] :
             {std::pair(QStringLiteral("Счёт"), step.foundBySchet),
              std::pair(QStringLiteral("receipt"), step.foundByReceipt)}) {
            EXPECT_EQ(titles(storage().recentEntries(40, search, 1500)), expected)
                << step.name << " " << qPrintable(search);
            EXPECT_EQ(titles(storage().recent(40, search)), expected)
                << step.name << " " << qPrintable(search);
        }
    }
}

// What the file holds beyond the program's own writes: no text at all, or a number where a
// text belongs; the list shows them as a full read does.
TEST_F(HistoryTest, RecentEntriesReadOddTextValuesLikeAFullRead) {
    raw().execute("INSERT INTO clip (kind, title, text, createdAt) VALUES "
                  "('text', 'number', 123, '2024-03-05 14:07:09.042'), "
                  "('text', 'absent', NULL, '2024-03-05 14:07:10.042'), "
                  "('text', 'bytes', x'6869', '2024-03-05 14:07:11.042')");
    // Newest first, the rows are bytes (a blob), absent (NULL) and number (an integer). Both reads
    // return the blob as text, the NULL as no text and the integer as its decimal digits.
    const QList<ClipItem> full = storage().recent();
    const QList<ClipItem> entries = storage().recentEntries(std::nullopt, std::nullopt, 1500);
    ASSERT_EQ(full.size(), 3);
    ASSERT_EQ(entries.size(), 3);
    for (qsizetype i = 0; i < full.size(); ++i)
        EXPECT_EQ(entries[i].text, full[i].text) << qPrintable(full[i].title);
    EXPECT_EQ(entries[0].text, QStringLiteral("hi"));
    EXPECT_EQ(entries[1].text, std::nullopt);
    EXPECT_EQ(entries[2].text, QStringLiteral("123"));
}

TEST_F(HistoryTest, OneUnreadableRowEmptiesOnlyTheQueriesThatMeetIt) {
    for (int i = 0; i < 3; ++i)
        storage().insert(textItem(QStringLiteral("good %1").arg(i), fixedTime(i)));
    // A time stored as the integer 0 reads as the epoch, and a text with an offset is accepted, so
    // both rows stay readable.
    raw().execute("INSERT INTO clip (kind, title, createdAt) VALUES "
                  "('text', 'epoch', 0), ('text', 'offset', '2024-03-05 16:07:09+02:00')");
    const QList<ClipItem> readable = storage().recent();
    ASSERT_EQ(readable.size(), 5);
    EXPECT_EQ(readable.last().createdAt, QDateTime::fromSecsSinceEpoch(0, Qt::UTC));

    // A BLOB sorts after every text, so it counts as the newest row.
    const struct {
        const char* values;
        bool sortsNewest;
    } oddRows[] = {{"('video', 'bad', '2000-01-01')", false},
                   {"('Text', 'bad', '2000-01-01')", false},
                   {"('text', 'bad', X'32303030')", true},
                   {"('text', 'bad', '14:07:09')", false}};
    // Each odd row has an unknown kind, a kind in the wrong case, a blob time or a time without a
    // date. Any read that meets such a row returns nothing at all. The full list always meets it.
    // A limit of 3 meets it only when it sorts newest, and the search for "good" never reaches it.
    for (const auto& odd : oddRows) {
        raw().execute(QByteArray("INSERT INTO clip (kind, title, createdAt) VALUES ") + odd.values);
        const qint64 badID = raw().lastInsertRowId();
        EXPECT_TRUE(storage().recent().isEmpty()) << odd.values;
        EXPECT_EQ(storage().recent(3).size(), odd.sortsNewest ? 0 : 3) << odd.values;
        EXPECT_EQ(storage().recent(std::nullopt, QString("good")).size(), 3) << odd.values;
        EXPECT_FALSE(storage().clip(badID).has_value()) << odd.values;
        // The row is removed before the next case, so each odd row is checked alone.
        raw().execute("DELETE FROM clip WHERE id = ?", {badID});
    }
}

TEST_F(HistoryTest, AnItemWithoutAValidTimeIsRefused) {
    ClipItem item = textItem("no time");
    // A default QDateTime is invalid. insert refuses it and writes no row.
    item.createdAt = QDateTime();
    EXPECT_FALSE(storage().insert(item).has_value());
    EXPECT_EQ(count("clip"), 0);
}

TEST_F(HistoryTest, SetOCRTextAttachesTextAndIgnoresAMissingEntry) {
    const std::optional<qint64> id = storage().insert(imageItem("png"));
    ASSERT_TRUE(id.has_value());
    storage().setOCRText(QStringLiteral("Счёт 42"), *id);
    storage().setOCRText(QStringLiteral("lost"), *id + 100);
    const QList<ClipItem> items = storage().recent();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first().ocrText, QStringLiteral("Счёт 42"));
}

TEST_F(HistoryTest, ClearAllEmptiesTheHistoryAndKeepsSnippetsAndIds) {
    const std::optional<qint64> last = storage().insert(textItem("one"));
    ASSERT_TRUE(last.has_value());
    const std::optional<SnippetFolder> folder = storage().addFolder("folder");
    ASSERT_TRUE(folder.has_value());
    ASSERT_TRUE(storage().addSnippet(*folder->id, "s", "c").has_value());
    storage().clearAll();
    EXPECT_TRUE(storage().recent().isEmpty());
    EXPECT_EQ(storage().snippetFolders().size(), 1);
    EXPECT_EQ(storage().snippets(*folder->id).size(), 1);
    // The next id is greater than the last one used before clearing, so clearAll does not let ids
    // be reused.
    EXPECT_GT(storage().insert(textItem("two")).value_or(0), *last);
}

TEST_F(HistoryTest, AFailingStatementUndoesTheWholeWrite) {
    storage().insert(textItem("first", fixedTime(0)));
    Settings::setHistoryLimit(1);
    // These triggers make every DELETE and UPDATE on clip abort.
    raw().execute("CREATE TRIGGER refuseDelete BEFORE DELETE ON clip "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    raw().execute("CREATE TRIGGER refuseUpdate BEFORE UPDATE ON clip "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The trimming fails after the row went in: the row must go with it.
    EXPECT_FALSE(storage().insert(textItem("second", fixedTime(1))).has_value());
    // The same text as the stored row, so this is a bump. Its UPDATE is refused, and the row keeps
    // its old time.
    EXPECT_FALSE(storage().insert(textItem("first", fixedTime(2))).has_value());
    // Both calls meet the triggers. They must return without throwing and change nothing, so the
    // row keeps no recognised text.
    storage().setOCRText("text", 1);
    storage().clearAll();
    const QList<ClipItem> items = storage().recent();
    ASSERT_EQ(titles(items), QStringList({"first"}));
    EXPECT_EQ(items.first().createdAt, fixedTime(0));
    EXPECT_FALSE(items.first().ocrText.has_value());
}

TEST_F(HistoryTest, ADatabaseLockedThroughoutFailsTheOperationAndChangesNothing) {
    storage().insert(textItem("before"));
    // While the raw connection holds an exclusive transaction, writing through storage() fails and
    // reading comes back empty. Once it commits, both work again and the earlier row is intact.
    raw().execute("BEGIN EXCLUSIVE TRANSACTION");
    EXPECT_FALSE(storage().insert(textItem("during")).has_value());
    EXPECT_TRUE(storage().recent().isEmpty());
    raw().execute("COMMIT");
    EXPECT_EQ(titles(storage().recent()), QStringList({"before"}));
    EXPECT_TRUE(storage().insert(textItem("after")).has_value());
}
