// A store that fails under the editor: the editor goes on without a word, and what was stored
// before stays stored.

#include "DatabaseConnection.h"
#include "QtPrinting.h"
#include "SnippetsEditorTest.h"
#include "StorageTestAccess.h"

#include <QApplication>
#include <QListWidget>
#include <QStandardPaths>

#include "EditableListPane.h"

namespace {

class SnippetsEditorFailureTest : public SnippetsEditorTest {
protected:
    void SetUp() override {
        SnippetsEditorTest::SetUp();
        addFolder(QStringLiteral("A"), {QStringLiteral("a1"), QStringLiteral("a2")});
        openEditor();
        user_->chooseFolder(QStringLiteral("A"));
        user_->chooseSnippet(QStringLiteral("a1"));
    }

    void TearDown() override {
        StorageTestAccess::inDatabase(Storage::shared(), [](DatabaseConnection& db) {
            db.execute("PRAGMA max_page_count = 4294967294");
        });
    }

    // The only window on screen is the editor's: no message, no dialog.
    static QStringList visibleWindows() {
        QStringList windows;
        for (const QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible())
                windows << QString::fromLatin1(widget->metaObject()->className());
        return windows;
    }

    static QString databasePath() {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
               QStringLiteral("/Korvela/korvela.sqlite");
    }
};

} // namespace

TEST_F(SnippetsEditorFailureTest, FullDiskKeepsTheStoredTextsAndTheTypedOnesOnScreen) {
    // The file may not grow any more, and has no free pages left inside: every write that needs
    // room fails as on a full disk.
    StorageTestAccess::inDatabase(Storage::shared(), [](DatabaseConnection& db) {
        db.execute("VACUUM");
        const qint64 pages = db.fetchInt64("PRAGMA page_count").value_or(0);
        db.execute("PRAGMA max_page_count = " + QByteArray::number(pages));
    });
    const QString large = QStringLiteral("слишком много текста ").repeated(50000);
    user_->pasteAsContent(large);
    user_->typeInTitle(QStringLiteral("!"));

    EXPECT_TRUE(sameText(storedSnippet("A", "a1")->content, QStringLiteral("a1 text")));
    EXPECT_TRUE(sameText(view_->editorContent(), large));
    EXPECT_EQ(user_->sees().section(u'|', 0, 1), QStringLiteral("A* | a1!* a2 "));
    EXPECT_EQ(visibleWindows(), QStringList({"SnippetsEditorView"}));

    // Once there is room again, the next keystroke stores the whole record.
    TearDown();
    user_->typeInContent(QStringLiteral("."));
    const std::optional<Snippet> stored = storedSnippet("A", "a1!");
    ASSERT_TRUE(stored);
    EXPECT_TRUE(sameText(stored->content, large + u'.'));
    EXPECT_EQ(storedTitles(), QStringLiteral("A: a1! a2"));
}

TEST_F(SnippetsEditorFailureTest, StoreLockedByAnotherProgramChangesNothingAndLosesNothing) {
    auto other = std::make_unique<DatabaseConnection>(databasePath());
    other->execute("BEGIN EXCLUSIVE TRANSACTION");

    user_->typeInTitle(QStringLiteral("x"));
    // The edited title shows though it could not be stored.
    EXPECT_EQ(user_->sees(), QStringLiteral("A* | a1x* a2 | «a1x» «a1 text» | +- +-"));
    user_->addFolder();
    user_->addSnippet();
    EXPECT_EQ(user_->sees(), QStringLiteral("A* | a1x* a2 | «a1x» «a1 text» | +- +-"))
        << "a failed addition moved something";
    // A deletion that fails still leaves the selection, and the list read again is empty.
    user_->deleteSnippet();
    EXPECT_EQ(user_->sees(), QStringLiteral("A* |  | Выберите или создайте сниппет | +- +."));
    user_->deleteFolder();
    EXPECT_EQ(user_->sees(), QStringLiteral(" |  | Создайте папку слева | +. .."));
    EXPECT_EQ(visibleWindows(), QStringList({"SnippetsEditorView"}));

    other.reset();
    EXPECT_EQ(storedTitles(), QStringLiteral("A: a1 a2"));
    EXPECT_TRUE(sameText(storedSnippet("A", "a1")->content, QStringLiteral("a1 text")));
    // Shown again, the editor reads everything back.
    view_->hide();
    view_->show();
    user_->chooseFolder(QStringLiteral("A"));
    EXPECT_EQ(user_->sees(), QStringLiteral("A* | a1 a2 | Выберите или создайте сниппет | +- +."));
}
