/*
 * Checks how RecordQueries::fetchAll turns SQLite result rows into ClipItem, Snippet and
 * SnippetFolder records, and how columnValues turns records back into column lists. Each test runs
 * a literal SELECT on a DatabaseConnection over a file in a temporary folder, so column names,
 * storage types and odd values can be chosen freely. A fetch either yields every row as a record
 * or throws a RowReadError that gives the failing field and whether it was missing or held an
 * unusable value.
 */
#include "ClipItem.h"
#include "DatabaseConnection.h"
#include "QtPrinting.h"
#include "RecordQueries.h"
#include "RowReadError.h"
#include "Snippet.h"
#include "SnippetFolder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Rows come from literal SELECTs, so every odd stored value can be put in front of the mapping
// without a table.
class RowMappingTest : public ::testing::Test {
protected:
    // The assertion stops the test before a connection is opened on a path inside a folder that
    // could not be made.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        db_ = std::make_unique<DatabaseConnection>(folder_.filePath(QStringLiteral("rows.sqlite")));
    }

    template <class Record> QList<Record> fetch(const QByteArray& sql) {
        return RecordQueries::fetchAll<Record>(*db_, sql);
    }

    // A clip row from three column expressions; the optional columns are left out.
    ClipItem clip(const char* kind, const char* title, const char* createdAt) {
        // Only kind, title and createdAt are selected, the columns a ClipItem read needs; the
        // arguments are pasted in unquoted, so callers pass SQL literals such as "'text'" or
        // "NULL".
        const QByteArray sql = QByteArray("SELECT ") + kind + " AS kind, " + title + " AS title, " +
                               createdAt + " AS createdAt";
        const QList<ClipItem> items = fetch<ClipItem>(sql);
        EXPECT_EQ(items.size(), 1);
        // value(0) gives a default ClipItem when the size check has already failed, so the
        // caller's checks can still run.
        return items.value(0);
    }

    // A fetch that returns normally is a failure; any exception other than RowReadError escapes
    // and fails the test.
    template <class Record>
    void expectReadError(const QByteArray& sql, RowReadError::Kind kind, const char* column) {
        try {
            fetch<Record>(sql);
            ADD_FAILURE() << "read without error: " << sql.constData();
        } catch (const RowReadError& error) {
            EXPECT_EQ(error.kind(), kind) << sql.constData();
            EXPECT_EQ(error.column(), QString::fromLatin1(column)) << sql.constData();
        }
    }

    QTemporaryDir folder_;
    std::unique_ptr<DatabaseConnection> db_;
};

QDateTime utcMs(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

} // namespace

// Every column name differs in case from its field and one column matches no field, yet each field
// is found and the extra column is ignored.
TEST_F(RowMappingTest, FindsColumnsWithoutRegardToCaseAndIgnoresOthers) {
    const QList<ClipItem> items = fetch<ClipItem>(
        R"(SELECT 7 AS "ID", 'file' AS "KIND", 'T' AS "Title", 'a' || char(10) || 'b' AS "TEXT", )"
        R"(X'0102' AS "Data", X'' AS "rtf", NULL AS "ocrtext", 'org.app' AS "APPBUNDLEID", )"
        R"('2024-03-05 14:07:09.042' AS "createdat", 1 AS "unrelated")");
    ASSERT_EQ(items.size(), 1);
    const ClipItem& item = items.first();
    EXPECT_EQ(item.id, 7);
    EXPECT_EQ(item.kind, ClipKind::file);
    EXPECT_EQ(item.title, "T");
    EXPECT_EQ(item.text, QStringLiteral("a\nb"));
    EXPECT_EQ(item.data, QByteArray("\x01\x02"));
    ASSERT_TRUE(item.rtf.has_value()) << "a zero-length BLOB is empty bytes, not absent";
    EXPECT_TRUE(item.rtf->isEmpty());
    EXPECT_FALSE(item.ocrText.has_value());
    EXPECT_EQ(item.appBundleID, QStringLiteral("org.app"));
    // The text carries no offset and is read as UTC: 2024-03-05 14:07:09.042 UTC is 1709647629042
    // ms after the epoch.
    EXPECT_EQ(item.createdAt, utcMs(1709647629042));
}

TEST_F(RowMappingTest, MissingColumnsAreAbsentWhenOptionalAndAnErrorWhenRequired) {
    const ClipItem item = clip("'text'", "'t'", "'2024-03-05'");
    // Each optional field left out of the SELECT must be absent, not empty.
    EXPECT_FALSE(item.id || item.text || item.data || item.rtf || item.ocrText || item.appBundleID);
    expectReadError<ClipItem>("SELECT 'text' AS kind, '2024-03-05' AS createdAt",
                              RowReadError::missingColumn, "title");
    expectReadError<ClipItem>("SELECT 'text' AS kind, 't' AS title", RowReadError::missingColumn,
                              "createdAt");
    expectReadError<Snippet>("SELECT 1 AS folderID, 't' AS title, 0 AS sortIndex",
                             RowReadError::missingColumn, "content");
    const QList<SnippetFolder> folders =
        fetch<SnippetFolder>("SELECT 'f' AS title, 3 AS sortIndex");
    ASSERT_EQ(folders.size(), 1);
    // A folder row with no id column reads as a folder whose id is absent.
    EXPECT_EQ(folders.first(), (SnippetFolder{std::nullopt, "f", 3}));
}

// Numbers are seconds cut to whole milliseconds toward the earlier time: 1709647629.0429 gives
// ...042, .9999 gives ...999 rather than rounding up, and -0.0005 gives -1, not 0. A text with an
// offset is moved to UTC, so 16:07:09+02:00 equals 14:07:09 UTC.
TEST_F(RowMappingTest, CreatedAtReadsNumbersAsSecondsAndTextsAsDates) {
    const struct {
        const char* stored;
        qint64 expectedMs;
    } cases[] = {
        {"0", 0},
        {"1709647629", 1709647629000},
        {"1709647629.0429", 1709647629042},
        {"1709647629.9999", 1709647629999},
        {"-0.0005", -1},
        {"'2024-03-05 16:07:09+02:00'", 1709647629000},
        {"'2024-03-05 14:07:09.042'", 1709647629042},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clip("'text'", "'t'", c.stored).createdAt, utcMs(c.expectedMs)) << c.stored;
}

// Kind must match a known name exactly, so 'Text' fails by its case and 'video' as unknown, as do
// a number, a non-text blob and NULL. For createdAt, NULL, a time without a date, a blob and a
// number of seconds beyond any date all fail instead of reading as a fallback time.
TEST_F(RowMappingTest, ValuesARequiredFieldCannotTakeFailTheRead) {
    const struct {
        const char* kind;
        const char* title;
        const char* createdAt;
        const char* column;
    } cases[] = {
        {"'Text'", "'t'", "0", "kind"},
        {"'video'", "'t'", "0", "kind"},
        {"1", "'t'", "0", "kind"},
        {"X'FF'", "'t'", "0", "kind"},
        {"NULL", "'t'", "0", "kind"},
        {"'text'", "NULL", "0", "title"},
        {"'text'", "'t'", "NULL", "createdAt"},
        {"'text'", "'t'", "'14:07:09'", "createdAt"},
        {"'text'", "'t'", "X'323032342D30332D3035'", "createdAt"},
        {"'text'", "'t'", "1e300", "createdAt"},
    };
    for (const auto& c : cases) {
        const QByteArray sql = QByteArray("SELECT ") + c.kind + " AS kind, " + c.title +
                               " AS title, " + c.createdAt + " AS createdAt";
        expectReadError<ClipItem>(sql, RowReadError::valueMismatch, c.column);
    }
    expectReadError<Snippet>("SELECT 1 AS folderID, 't' AS title, NULL AS content, 0 AS sortIndex",
                             RowReadError::valueMismatch, "content");
    expectReadError<SnippetFolder>("SELECT 'f' AS title, NULL AS sortIndex",
                                   RowReadError::valueMismatch, "sortIndex");
}

TEST_F(RowMappingTest, KindAlsoReadsFromABlobHoldingItsText) {
    // A blob in the kind column is read through its bytes as text and must give the image kind.
    EXPECT_EQ(clip("X'696D616765'", "'t'", "0").kind, ClipKind::image);
}

TEST_F(RowMappingTest, TextsKeepZeroCharactersAndLeadingFeffAndGetReplacementForInvalidUtf8) {
    // The cast bytes are not valid UTF-8; the expectation shows the bad byte replaced by U+FFFD
    // while the letters on either side stay.
    const ClipItem item = clip("'text'", "CAST(X'61FF62' AS TEXT)", "0");
    EXPECT_EQ(item.title, QStringLiteral("a\uFFFDb"));
    // A leading byte-order mark is kept as U+FEFF at the start of the title rather than stripped.
    EXPECT_EQ(clip("'text'", "CAST(X'EFBBBF61' AS TEXT)", "0").title, QStringLiteral("\uFEFFa"));
    const QList<ClipItem> items =
        fetch<ClipItem>("SELECT 'text' AS kind, 't' AS title, CAST(X'610062' AS TEXT) AS text, "
                        "0 AS createdAt");
    ASSERT_EQ(items.size(), 1);
    // The zero character inside the text is kept, so the expected string is built with an explicit
    // length of 3 to hold it too.
    EXPECT_EQ(items.first().text, QStringView(u"a\0b", 3).toString());
}

TEST_F(RowMappingTest, OneUnreadableRowFailsTheWholeFetch) {
    const QByteArray good = "SELECT 'text' AS kind, 't' AS title, 0 AS createdAt";
    // Two good rows joined by UNION ALL read as two records.
    EXPECT_EQ(fetch<ClipItem>(good + " UNION ALL " + good).size(), 2);
    // The bad row sits between two good ones, so the fetch must throw rather than return the row
    // read before it.
    expectReadError<ClipItem>(good + " UNION ALL SELECT 'video', 't', 0 UNION ALL " + good,
                              RowReadError::valueMismatch, "kind");
}

// All nine columns come out in field order; absent optionals map to std::monostate, the kind is
// written as its name and the time as UTC text with milliseconds.
TEST(ColumnValuesTest, ListEveryColumnInFieldOrderWithAbsentValuesAsNull) {
    ClipItem item;
    item.kind = ClipKind::image;
    item.title = QStringLiteral("t");
    item.data = QByteArray();
    item.createdAt = QDateTime::fromMSecsSinceEpoch(1709647629042, Qt::UTC);
    const QList<ColumnValue> columns = item.columnValues();
    QStringList names;
    for (const ColumnValue& column : columns)
        names.append(column.name);
    EXPECT_EQ(names, QStringList({"id", "kind", "title", "text", "data", "rtf", "ocrText",
                                  "appBundleID", "createdAt"}));
    for (const int absent : {0, 3, 5, 6, 7})
        EXPECT_TRUE(std::holds_alternative<std::monostate>(columns[absent].value)) << absent;
    EXPECT_EQ(std::get<QString>(columns[1].value), "image");
    // An empty but set QByteArray stays a byte value, not NULL, matching the read side where X''
    // gave present empty bytes.
    EXPECT_TRUE(std::holds_alternative<QByteArray>(columns[4].value));
    EXPECT_EQ(std::get<QString>(columns[8].value), "2024-03-05 14:07:09.042");

    const QList<ColumnValue> snippet = Snippet{std::nullopt, 4, "t", "c", 9}.columnValues();
    ASSERT_EQ(snippet.size(), 5);
    EXPECT_EQ(snippet[1].name, "folderID");
    EXPECT_EQ(std::get<qint64>(snippet[4].value), 9);
    // An absent snippet id is written as monostate as well.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(snippet[0].value));
}

TEST(ColumnValuesTest, AnInvalidTimeIsWrittenAsNullSoTheRowIsRefused) {
    ClipItem item;
    item.title = QStringLiteral("t");
    // A default ClipItem holds an invalid createdAt, which is written as monostate instead of as
    // some text.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(item.columnValues().last().value));
}
