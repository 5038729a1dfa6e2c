/*
 * Table-driven tests of the snippet editor view against the shared store. Most cases reset the
 * store with SetUp, seed folders A (a1, a2) and B (b1), and walk to a starting state with reach.
 * Each then applies one user action through SnippetsEditorUser and compares sees and storedTitles
 * with the expected lines. Other tests check that every keystroke writes the store with one
 * UPDATE, that large and unusual Unicode texts survive a round trip through a second editor, and
 * that choosing snippets leaves stored content unchanged. statementsOf captures the SQL the store
 * runs during an action.
 */
#include "EditableListPane.h"
#include "EmptyStateView.h"
#include "QtPrinting.h"
#include "SnippetsEditorTest.h"
#include "StatementLog.h"
#include "StorageTestAccess.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

namespace {

// These are the two empty-state titles as sees prints them in its middle section. The first shows
// when no folder is selected, the second when a folder is selected but no snippet is.
const QString noFolder = QStringLiteral("Создайте папку слева");
const QString noSnippet = QStringLiteral("Выберите или создайте сниппет");

// The editor over two folders, A with the snippets a1 and a2 and B with b1.
class SnippetsEditorViewTest : public SnippetsEditorTest {
protected:
    void openOnTwoFolders() {
        addFolder(QStringLiteral("A"), {QStringLiteral("a1"), QStringLiteral("a2")});
        addFolder(QStringLiteral("B"), {QStringLiteral("b1")});
        openEditor();
    }

    // The starting states are all reached by clicks from a freshly opened editor: nothing chosen,
    // folder A chosen, or folder A and then snippet a2 chosen.
    enum class Start { noFolder, folderA, snippetA2 };

    void reach(Start start) {
        if (start == Start::noFolder)
            return;
        user_->chooseFolder(QStringLiteral("A"));
        if (start == Start::snippetA2)
            user_->chooseSnippet(QStringLiteral("a2"));
    }

    // The statements the store runs during the action.
    static QStringList statementsOf(const std::function<void()>& action) {
        // The raw database handle is reached through the test-only accessor. The log is created
        // right before the action and read right after it.
        sqlite3* db = StorageTestAccess::inDatabase(
            Storage::shared(), [](DatabaseConnection& connection) { return connection.handle(); });
        const StatementLog log(db);
        action();
        return log.statements();
    }
};

} // namespace

TEST_F(SnippetsEditorViewTest, EachStateShowsItsPanesAndEnablesItsButtons) {
    const struct {
        const char* name;
        bool emptyStore;
        Start start;
        QString sees;
    } cases[] = {
        {"empty store", true, Start::noFolder, " |  | " + noFolder + " | +. .."},
        {"no folder", false, Start::noFolder, "A B |  | " + noFolder + " | +. .."},
        {"folder", false, Start::folderA, "A* B | a1 a2 | " + noSnippet + " | +- +."},
        {"snippet", false, Start::snippetA2, "A* B | a1 a2* | «a2» «a2 text» | +- +-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop runs inside one test, so SetUp is called by hand for each case to empty the
        // store. openEditor then replaces the previous case's view and user.
        SetUp();
        if (c.emptyStore)
            openEditor();
        else
            openOnTwoFolders();
        reach(c.start);
        EXPECT_EQ(user_->sees(), c.sees);
        // The state behind what is shown.
        EXPECT_EQ(view_->selectedFolderID().has_value(), c.start != Start::noFolder);
        EXPECT_EQ(view_->selectedSnippetID().has_value(), c.start == Start::snippetA2);
        // Only folder A is ever chosen here, and it holds two snippets. With no folder chosen, the
        // view lists none.
        EXPECT_EQ(view_->snippets().size(), c.start == Start::noFolder ? 0 : 2);
        // The view's own title and content must equal what its widgets display, in every state.
        EXPECT_EQ(view_->editorTitle(), view_->titleField()->text());
        EXPECT_EQ(view_->editorContent(), view_->contentEditor()->toPlainText());
    }
}

TEST_F(SnippetsEditorViewTest, EventsMoveBetweenTheStatesAndChangeTheStore) {
    // This is the store as openOnTwoFolders seeds it, in storedTitles format.
    const QString twoFolders = QStringLiteral("A: a1 a2; B: b1");
    const struct {
        const char* name;
        Start start;
        std::function<void(const SnippetsEditorUser&)> event;
        // The expected rendering after the event, in the format sees produces.
        QString sees;
        // The expected store after the event. For example, deleting folder A leaves "B: b1", since
        // A's snippets go with it.
        QString stored;
    } cases[] = {
        {"choose a folder, from no folder", Start::noFolder,
         [](auto& user) { user.chooseFolder("B"); }, "A B* | b1 | " + noSnippet + " | +- +.",
         twoFolders},
        {"choose another folder, from a folder", Start::folderA,
         [](auto& user) { user.chooseFolder("B"); }, "A B* | b1 | " + noSnippet + " | +- +.",
         twoFolders},
        {"choose another folder, from a snippet", Start::snippetA2,
         [](auto& user) { user.chooseFolder("B"); }, "A B* | b1 | " + noSnippet + " | +- +.",
         twoFolders},
        {"clear the folder selection, from a folder", Start::folderA,
         [](auto& user) { user.clearFolderSelection(); }, "A B |  | " + noFolder + " | +. ..",
         twoFolders},
        {"clear the folder selection, from a snippet", Start::snippetA2,
         [](auto& user) { user.clearFolderSelection(); }, "A B |  | " + noFolder + " | +. ..",
         twoFolders},
        {"add a folder, from no folder", Start::noFolder, [](auto& user) { user.addFolder(); },
         "A B Новая папка* |  | " + noSnippet + " | +- +.", twoFolders + "; Новая папка:"},
        {"add a folder, from a folder", Start::folderA, [](auto& user) { user.addFolder(); },
         "A B Новая папка* |  | " + noSnippet + " | +- +.", twoFolders + "; Новая папка:"},
        {"add a folder, from a snippet", Start::snippetA2, [](auto& user) { user.addFolder(); },
         "A B Новая папка* |  | " + noSnippet + " | +- +.", twoFolders + "; Новая папка:"},
        {"delete the folder, from a folder", Start::folderA,
         [](auto& user) { user.deleteFolder(); }, "B |  | " + noFolder + " | +. ..", "B: b1"},
        {"delete the folder, from a snippet", Start::snippetA2,
         [](auto& user) { user.deleteFolder(); }, "B |  | " + noFolder + " | +. ..", "B: b1"},
        {"choose a snippet, from a folder", Start::folderA,
         [](auto& user) { user.chooseSnippet("a2"); }, "A* B | a1 a2* | «a2» «a2 text» | +- +-",
         twoFolders},
        {"choose another snippet, from a snippet", Start::snippetA2,
         [](auto& user) { user.chooseSnippet("a1"); }, "A* B | a1* a2 | «a1» «a1 text» | +- +-",
         twoFolders},
        {"clear the snippet selection", Start::snippetA2,
         [](auto& user) { user.clearSnippetSelection(); },
         "A* B | a1 a2 | " + noSnippet + " | +- +.", twoFolders},
        {"add a snippet, from a folder", Start::folderA, [](auto& user) { user.addSnippet(); },
         "A* B | a1 a2 Новый сниппет* | «Новый сниппет» «» | +- +-",
         "A: a1 a2 Новый сниппет; B: b1"},
        {"add a snippet, from a snippet", Start::snippetA2, [](auto& user) { user.addSnippet(); },
         "A* B | a1 a2 Новый сниппет* | «Новый сниппет» «» | +- +-",
         "A: a1 a2 Новый сниппет; B: b1"},
        {"delete the snippet", Start::snippetA2, [](auto& user) { user.deleteSnippet(); },
         "A* B | a1 | " + noSnippet + " | +- +.", "A: a1; B: b1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Every case starts from the same two folders. reach then clicks to the case's starting
        // state before the event is applied.
        openOnTwoFolders();
        reach(c.start);
        c.event(*user_);
        EXPECT_EQ(user_->sees(), c.sees);
        EXPECT_EQ(storedTitles(), c.stored);
        // Leaving the editor empties both texts; nothing but the editor's own state shows them.
        if (!view_->selectedSnippetID()) {
            EXPECT_EQ(view_->editorTitle(), QString());
            EXPECT_EQ(view_->editorContent(), QString());
        }
    }
}

TEST_F(SnippetsEditorViewTest,
       AddedFoldersAndSnippetsGoAfterTheOthersAndDeletingAFolderTakesItsSnippets) {
    openEditor();
    // The added folder takes the default title and becomes selected. Each addSnippet then goes
    // into that folder and is placed after the snippets already in it.
    user_->addFolder();
    user_->addSnippet();
    user_->addSnippet();
    // The second folder gets the same default title and is added after the first, even though a
    // snippet of the first is selected at that moment.
    user_->addFolder();
    // Both new folders carry the same title: the second is the one selected.
    EXPECT_EQ(user_->sees(), "Новая папка Новая папка* |  | " + noSnippet + " | +- +.");
    EXPECT_EQ(storedTitles(), "Новая папка: Новый сниппет Новый сниппет; Новая папка:");

    // click picks the first row with this title, which here is the older folder, the one holding
    // the two snippets.
    user_->chooseFolder(QStringLiteral("Новая папка"));
    EXPECT_EQ(user_->sees(),
              "Новая папка* Новая папка | Новый сниппет Новый сниппет | " + noSnippet + " | +- +.");
    // Deleting the folder removes both its snippets from the store. Afterwards no folder is
    // selected, so the no-folder state shows.
    user_->deleteFolder();
    EXPECT_EQ(storedTitles(), QStringLiteral("Новая папка:"));
    EXPECT_EQ(user_->sees(), "Новая папка |  | " + noFolder + " | +. ..");
}

TEST_F(SnippetsEditorViewTest, EveryKeystrokeIsStoredAtOnceAsOneWrite) {
    openEditor();
    user_->addFolder();
    user_->addSnippet();
    // The new snippet starts with the default title. Selecting it all and pressing Delete leaves
    // an empty stored title before typing begins.
    view_->titleField()->selectAll();
    QTest::keyClick(view_->titleField(), Qt::Key_Delete);
    ASSERT_EQ(onlyStoredSnippet()->title, QString());

    const QString title = QStringLiteral("Подпись ✓");
    // Each pass types one more character. For example, typed = 3 sends the third character and
    // expects both the store and the list row to hold the first three.
    for (qsizetype typed = 1; typed <= title.size(); ++typed) {
        const QStringList statements =
            statementsOf([&] { user_->typeInTitle(title.mid(typed - 1, 1)); });
        // filter keeps every statement containing "UPDATE" anywhere, and exactly one is required
        // per keystroke.
        EXPECT_EQ(statements.filter(QStringLiteral("UPDATE")).size(), 1) << typed;
        EXPECT_EQ(onlyStoredSnippet()->title, title.left(typed));
        EXPECT_EQ(view_->snippetPane()->list()->item(0)->text(), title.left(typed));
    }

    const QString content = QStringLiteral("С уважением,\nКорвела");
    // typeKeys sends the newline as Return, so the editor's own line break must come back into the
    // store as "\n".
    for (qsizetype typed = 1; typed <= content.size(); ++typed) {
        user_->typeInContent(content.mid(typed - 1, 1));
        const std::optional<Snippet> stored = onlyStoredSnippet();
        EXPECT_EQ(stored->content, content.left(typed));
        EXPECT_EQ(stored->title, title);
    }
    // Typing in the content leaves the list row showing the title.
    EXPECT_EQ(view_->snippetPane()->list()->item(0)->text(), title);

    // Emptying the title stores and shows an empty title.
    for (qsizetype left = title.size(); left > 0; --left)
        QTest::keyClick(view_->titleField(), Qt::Key_Backspace);
    EXPECT_EQ(onlyStoredSnippet()->title, QString());
    EXPECT_EQ(view_->snippetPane()->list()->item(0)->text(), QString());
    EXPECT_EQ(onlyStoredSnippet()->content, content);
}

TEST_F(SnippetsEditorViewTest, TextsAreStoredExactlyAsEnteredAndComeBackWhole) {
    QString mebibytes;
    // Lines are appended until the content reaches 3 Mi UTF-16 code units. Each line ends with an
    // emoji, which takes two code units.
    for (int line = 0; mebibytes.size() < 3 * 1024 * 1024; ++line)
        mebibytes +=
            QStringLiteral("%1: строка текста, line of text, \t 🙂\n").arg(line);
    // 4000 repetitions of a ten-character word give the 40000 characters the case name promises.
    const QString longTitle = QStringLiteral("Заголовок ").repeated(4000);
    const struct {
        const char* name;
        QString title;
        QString content;
    } cases[] = {
        {"a few MiB of content", QStringLiteral("большой"), mebibytes},
        {"a title of 40000 characters", longTitle, QStringLiteral("x")},
        {"emoji and combining marks", QStringLiteral("👩🏽‍💻 e\u0301 A\u030A 🇺🇦"),
         QStringLiteral("Ќ = K\u0301, 👨‍👩‍👧‍👦, ñ vs n\u0303")},
        {"right-to-left", QStringLiteral("שלום עולם"),
         QStringLiteral("مرحبا بالعالم 123\nשלום \u200Fworld")},
        {"invisible characters", QStringLiteral("\uFEFFno\u00A0break\u200Bspace"),
         QStringLiteral("no\u00A0break, line\u2028separator, tab\tend\u00A0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        openEditor();
        user_->addFolder();
        user_->addSnippet();
        // Pasting puts each whole text in with a single edit, however large it is.
        user_->pasteAsTitle(c.title);
        user_->pasteAsContent(c.content);
        std::optional<Snippet> stored = onlyStoredSnippet();
        ASSERT_TRUE(stored);
        EXPECT_TRUE(sameText(stored->title, c.title));
        EXPECT_TRUE(sameText(stored->content, c.content));

        // A new editor shows the stored texts whole and one more keystroke keeps them whole.
        openEditor();
        user_->chooseFolder(QStringLiteral("Новая папка"));
        // The row is found by its full title, including the 40000-character one, and clicked near
        // its left edge.
        user_->chooseSnippet(c.title);
        EXPECT_TRUE(sameText(view_->titleField()->text(), c.title));
        EXPECT_TRUE(sameText(view_->editorContent(), c.content));
        // One more character is committed at the end of each text. The check below requires every
        // earlier code unit to be unchanged, including emoji and combining marks.
        user_->commitToTitle(QStringLiteral("!"));
        user_->commitToContent(QStringLiteral("¡"));
        stored = onlyStoredSnippet();
        EXPECT_TRUE(sameText(stored->title, c.title + u'!'));
        EXPECT_TRUE(sameText(stored->content, c.content + u'¡'));
    }
}

TEST_F(SnippetsEditorViewTest, ChoosingASnippetStoresNothingNew) {
    // Line ends the text editor cannot keep as they are: shown, the content is still stored as it
    // was, though loading it writes the record back.
    const qint64 folder = addFolder(QStringLiteral("F"), {QStringLiteral("plain")});
    // This snippet is added straight to the store, without the editor, so its carriage returns and
    // paragraph separator are stored exactly as written.
    const Snippet windows =
        *Storage::shared().addSnippet(folder, QStringLiteral("crlf"), "one\r\ntwo\rthree\u2029");
    openEditor();
    user_->chooseFolder(QStringLiteral("F"));
    // Switching back and forth loads each snippet into the editor twice.
    for (const char* title : {"plain", "crlf", "plain", "crlf"}) {
        user_->chooseSnippet(title);
        EXPECT_EQ(view_->editorTitle(), title);
    }
    const std::optional<Snippet> stored =
        storedSnippet(QStringLiteral("F"), QStringLiteral("crlf"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->content, windows.content);
    // sortIndex is checked too: loading the snippet must not move it within its folder.
    EXPECT_EQ(stored->sortIndex, windows.sortIndex);
    EXPECT_EQ(storedSnippet(QStringLiteral("F"), QStringLiteral("plain"))->content,
              QStringLiteral("plain text"));
}
