// The editor window over the whole run: built on the first show, kept when closed. Its own test
// program, so that no other test has shown the window before.

#include "SnippetsEditorWindowController.h"
#include "EditableListPane.h"
#include "QtPrinting.h"
#include "SnippetsEditorTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>

namespace {

class SnippetsEditorWindowControllerTest : public SnippetsEditorTest {};

int editorWindows() {
    int count = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<const SnippetsEditorView*>(widget) ? 1 : 0;
    return count;
}

} // namespace

TEST_F(SnippetsEditorWindowControllerTest, WindowIsBuiltOnceAndComesBackAsItWasLeft) {
    addFolder(QStringLiteral("Письма"), {QStringLiteral("Подпись")});
    SnippetsEditorWindowController& controller = SnippetsEditorWindowController::shared();
    ASSERT_EQ(controller.window(), nullptr);

    controller.show();
    SnippetsEditorView* window = controller.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Korvela — Сниппеты"));
    EXPECT_EQ(window->size(), QSize(720, 460));
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint) << "the window can be minimised";
    EXPECT_LT(window->minimumWidth(), 720) << "not resizable";
    EXPECT_GT(window->maximumWidth(), 720) << "not resizable";
    const QRect screen = window->screen()->availableGeometry();
    // Centred as the window is placed, its frame included, to within rounding.
    EXPECT_LE((window->frameGeometry().center() - screen.center()).manhattanLength(), 4)
        << "not centred";

    // Its state: the stored folders, nothing chosen; then the user works in it.
    SnippetsEditorUser user(*window);
    EXPECT_EQ(user.sees(), QStringLiteral("Письма |  | Создайте папку слева | +. .."));
    user.chooseFolder(QStringLiteral("Письма"));
    user.chooseSnippet(QStringLiteral("Подпись"));
    user.typeInTitle(QStringLiteral(" 2"));
    const QString state = user.sees();
    window->move(40, 30);
    window->resize(800, 500);
    const QRect moved = window->geometry();

    // Shown again while open: the same window, nothing rebuilt.
    controller.show();
    EXPECT_EQ(controller.window(), window);
    EXPECT_EQ(editorWindows(), 1);

    window->close();
    EXPECT_FALSE(window->isVisible());
    controller.show();
    EXPECT_EQ(controller.window(), window);
    EXPECT_EQ(editorWindows(), 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->geometry(), moved) << "moved or resized when shown again";
    EXPECT_EQ(user.sees(), state);
    EXPECT_EQ(state, QStringLiteral("Письма* | Подпись 2* | «Подпись 2» «Подпись text» | +- +-"));
}
