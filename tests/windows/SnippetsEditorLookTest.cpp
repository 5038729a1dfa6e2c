// How the editor is laid out: the panes' width bounds, and the symbols of its buttons and empty
// panes whatever icon theme the desktop has.

#include "EditableListPane.h"
#include "EmptyStateView.h"
#include "QtPrinting.h"
#include "SnippetsEditorTest.h"
#include "SymbolIcon.h"
#include "TestIconTheme.h"

#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

namespace {

using Symbol = SymbolIcon::Symbol;

class SnippetsEditorLookTest : public SnippetsEditorTest {};

// Returns true as soon as any pixel of the 32×32 rendering has alpha above zero; an icon that
// renders fully transparent counts as unpainted.
bool hasPaint(const QIcon& icon) {
    const QImage image = icon.pixmap(32, 32).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

} // namespace

// Each case drags one divider far to one side, and the pane must stop at its bound: folders
// 150..220, snippets 170..260. The editor then fills the rest.
TEST_F(SnippetsEditorLookTest, PanesStayWithinTheirWidthsHoweverTheDividersAreDragged) {
    openEditor();
    view_->resize(1200, 460);
    QSplitter* splitter = view_->splitter();
    const struct {
        const char* name;
        int handle; // 1: between the lists, 2: between the snippets and the editor
        int by;
        int pane;
        int width;
    } cases[] = {
        {"folders as wide as possible", 1, 1000, 0, 220},
        {"folders as narrow as possible", 1, -1000, 0, 150},
        {"snippets as wide as possible", 2, 1000, 1, 260},
        {"snippets as narrow as possible", 2, -1000, 1, 170},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QSplitterHandle* handle = splitter->handle(c.handle);
        const QPoint grip = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        // Moving by half first gives the splitter one move between press and release before the
        // final position.
        QTest::mouseMove(handle, grip + QPoint(c.by / 2, 0));
        QTest::mouseMove(handle, grip + QPoint(c.by, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(c.by, 0));
        EXPECT_EQ(splitter->sizes().at(c.pane), c.width);
        // The editor takes whatever is left.
        EXPECT_EQ(splitter->widget(2)->geometry().right(), splitter->width() - 1);
    }

    // At its narrowest the window holds each pane at its least width.
    view_->resize(0, 460);
    // Asking for zero width leaves the panes at their least widths. The window may be no wider
    // than 600 plus two handles and one pixel.
    EXPECT_EQ(splitter->sizes(), QList<int>({150, 170, 280}));
    EXPECT_LE(view_->width(), 150 + 170 + 280 + 2 * splitter->handleWidth() + 1);
}

TEST_F(SnippetsEditorLookTest, EditorPaneHoldsANamedTitleFieldOverAMonospacedEditor) {
    openEditor();
    user_->addFolder();
    user_->addSnippet();
    EXPECT_EQ(view_->titleField()->placeholderText(), QStringLiteral("Название"));
    EXPECT_TRUE(QFontInfo(view_->contentEditor()->font()).fixedPitch());
    EXPECT_LT(view_->titleField()->geometry().bottom(), view_->contentEditor()->geometry().top());
    // bottom() is the field's last row inside it, so top minus bottom minus 1 counts the empty
    // rows between the two widgets; there must be 8.
    EXPECT_EQ(
        view_->contentEditor()->geometry().top() - view_->titleField()->geometry().bottom() - 1, 8);
}

TEST_F(SnippetsEditorLookTest, SymbolsComeFromTheThemeOrAreDrawn) {
    const struct {
        Symbol symbol;
        const char* themeName;
    } symbols[] = {{Symbol::plus, "list-add"},
                   {Symbol::minus, "list-remove"},
                   {Symbol::newFolder, "folder-new"},
                   {Symbol::scissors, "edit-cut"}};
    QStringList names;
    for (const auto& s : symbols)
        names << QString::fromLatin1(s.themeName);

    // Each symbol is checked once with a theme that holds all four names and once with an empty
    // theme. Drawn fallbacks have an empty icon name but must still paint.
    for (const bool themed : {true, false}) {
        SCOPED_TRACE(themed ? "theme with the icons" : "theme without them");
        const TestIconTheme theme(themed ? names : QStringList());
        for (const auto& s : symbols) {
            const QIcon icon = SymbolIcon::icon(s.symbol);
            EXPECT_EQ(icon.name(), themed ? QString::fromLatin1(s.themeName) : QString());
            EXPECT_TRUE(hasPaint(icon)) << s.themeName;
        }
        // The editor's own buttons and empty panes carry them.
        openEditor();
        const QString expectedPlus = themed ? QStringLiteral("list-add") : QString();
        EXPECT_EQ(view_->folderPane()->addButton()->icon().name(), expectedPlus);
        EXPECT_EQ(view_->snippetPane()->removeButton()->icon().name(),
                  themed ? QStringLiteral("list-remove") : QString());
        EXPECT_EQ(view_->noFolderView()->icon().name(),
                  themed ? QStringLiteral("folder-new") : QString());
        EXPECT_EQ(view_->noSnippetView()->icon().name(),
                  themed ? QStringLiteral("edit-cut") : QString());
        // The add button's icon must paint in both passes, whether it came from the theme or was
        // drawn.
        EXPECT_TRUE(hasPaint(view_->folderPane()->addButton()->icon()));
        EXPECT_TRUE(view_->folderPane()->addButton()->autoRaise()) << "the buttons are borderless";
    }
}
