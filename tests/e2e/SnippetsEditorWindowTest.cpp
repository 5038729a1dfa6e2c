// The snippet editor window on the test desktop: opened from the tray menu in each of its three
// ways, in front of the application the user was in and focused, kept with its place when
// closed; a snippet typed into it is pasted from the snippets menu into the application in front
// while the editor stays open behind it.

#include "KorvelaDesktopTest.h"
#include "QtPrinting.h"
#include "Waiting.h"

#include <QFile>

#include <functional>

namespace {

const QString editorTitle = QStringLiteral("Korvela — Сниппеты");
const QPoint menuPoint(640, 420);

// Where the editor's controls sit in its window, from its layout: the list panes at their first
// widths and the bars of buttons under them.
namespace layout {
constexpr int folderPane = 170;
constexpr int snippetPane = 210;
constexpr int splitterHandle = 6;
constexpr int barButtonCentre = 6 + 11;
} // namespace layout

} // namespace

class SnippetsEditorWindowTest : public KorvelaDesktopTest {
protected:
    // The application the user works in, active before the editor is opened.
    void openOtherApplication() {
        target_ = &openPasteTarget(
            {.wmClass = QStringLiteral("KorvelaE2eEditor"), .applicationID = QString()});
    }

    std::optional<WindowInfo> editorWindow() const { return shownWindowNamed(editorTitle); }

    // Until the editor is shown and is the window the window manager has made active.
    std::optional<WindowInfo> waitForEditorInFront() const {
        return waiting::until(
            [&]() -> std::optional<WindowInfo> {
                const std::optional<WindowInfo> window = editorWindow();
                if (window && desktop_->inspector().activeWindow() == window->id)
                    return window;
                return std::nullopt;
            },
            waiting::uiTimeout);
    }

    bool waitForSnippets(const QStringList& expected) const {
        return waiting::until([&] { return history().snippets() == expected; }, waiting::uiTimeout);
    }

    bool clickAt(QPoint point) const { return movePointer(point) && input_->click(); }

    PasteTarget* target_ = nullptr;
};

TEST_F(SnippetsEditorWindowTest, OpensInFrontFocusedFromTheMenuItemCtrlBAndTheSnippetsHint) {
    openOtherApplication();
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    const struct {
        const char* name;
        std::function<void()> open;
    } ways[] = {
        {"menu item",
         [&] {
             ASSERT_TRUE(popUpWithHotKey(mainHotKey, menuPoint));
             // Up from the top wraps round to the quit item; three more lead to the editor's.
             for (int step = 0; step < 4; ++step)
                 ASSERT_TRUE(input_->press(QStringLiteral("Up")));
             ASSERT_TRUE(input_->press(QStringLiteral("Return")));
         }},
        {"Ctrl+B in the open menu",
         [&] {
             ASSERT_TRUE(popUpWithHotKey(mainHotKey, menuPoint));
             ASSERT_TRUE(input_->press(QStringLiteral("ctrl+b")));
         }},
        {"hint of the snippets menu without folders",
         [&] {
             ASSERT_TRUE(popUpWithHotKey(snippetsHotKey, menuPoint));
             ASSERT_TRUE(input_->press(QStringLiteral("Down")));
             ASSERT_TRUE(input_->press(QStringLiteral("Return")));
         }},
    };
    std::optional<QRect> placed;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(input_->activate(target_->window()));
        ASSERT_NO_FATAL_FAILURE(way.open());
        const std::optional<WindowInfo> editor = waitForEditorInFront();
        ASSERT_TRUE(editor) << "the editor is not the active window; the active one is "
                            << desktop_->inspector().activeWindow();

        if (!placed) {
            // Built centred on the 1280 by 1024 screen at 720 by 460.
            EXPECT_EQ(editor->geometry.size(), QSize(720, 460));
            EXPECT_LE(std::abs(editor->geometry.center().x() - 640), 2)
                << "placed at " << editor->geometry.x() << "," << editor->geometry.y();
            QFile::remove(QStringLiteral(KORVELA_E2E_EDITOR_SCREENSHOT));
            EXPECT_TRUE(desktop_->saveScreenshot(QStringLiteral(KORVELA_E2E_EDITOR_SCREENSHOT)));
            // The user moves it; from now on it must come back where it was left.
            ASSERT_TRUE(input_->moveWindow(editor->id, QPoint(60, 50)));
            ASSERT_TRUE(waiting::until(
                [&] {
                    const auto moved = editorWindow();
                    return moved && moved->geometry.topLeft() != editor->geometry.topLeft();
                },
                waiting::uiTimeout));
            placed = editorWindow()->geometry;
        } else {
            EXPECT_EQ(editor->geometry, *placed) << "not where it was closed";
        }

        // Closed by the window manager's close key; the window is only hidden.
        ASSERT_TRUE(input_->press(QStringLiteral("alt+F4")));
        ASSERT_TRUE(waiting::until([&] { return !editorWindow(); }, waiting::uiTimeout))
            << "the editor did not close";
        EXPECT_TRUE(korvela_->isRunning());
    }
}

TEST_F(SnippetsEditorWindowTest, SnippetTypedInTheEditorPastesIntoTheApplicationInFrontOfIt) {
    const QString content = QStringLiteral("Best regards,\nthe Korvela team");
    openOtherApplication();
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    ASSERT_TRUE(popUpWithHotKey(mainHotKey, menuPoint));
    ASSERT_TRUE(input_->press(QStringLiteral("ctrl+b")));
    const std::optional<WindowInfo> editor = waitForEditorInFront();
    ASSERT_TRUE(editor);
    const QRect window = editor->geometry;
    const int snippetPaneLeft = window.left() + layout::folderPane + layout::splitterHandle;
    const int editorPaneLeft = snippetPaneLeft + layout::snippetPane + layout::splitterHandle;
    const int barY = window.bottom() - layout::barButtonCentre;

    ASSERT_TRUE(clickAt(QPoint(window.left() + layout::barButtonCentre, barY)));
    ASSERT_TRUE(clickAt(QPoint(snippetPaneLeft + layout::barButtonCentre, barY)));
    ASSERT_TRUE(waitForSnippets({QStringLiteral("Новая папка/Новый сниппет/")}))
        << "stored: " << history().snippets().join(u'|').toStdString();

    // Latin keys only: xdotool types other letters through keys it maps on the fly, and a busy
    // program can read such a key after its mapping has changed again.
    ASSERT_TRUE(clickAt(QPoint(editorPaneLeft + 60, window.top() + 22)));
    ASSERT_TRUE(input_->press(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(input_->type(QStringLiteral("Signature")));
    ASSERT_TRUE(waitForSnippets({QStringLiteral("Новая папка/Signature/")}))
        << "stored: " << history().snippets().join(u'|').toStdString();
    ASSERT_TRUE(input_->press(QStringLiteral("Tab")));
    // xdotool types a line feed as a key no program reads as Return.
    const QStringList lines = content.split(u'\n');
    for (qsizetype line = 0; line < lines.size(); ++line) {
        if (line > 0) {
            ASSERT_TRUE(input_->press(QStringLiteral("Return")));
        }
        ASSERT_TRUE(input_->type(lines[line]));
    }
    ASSERT_TRUE(waitForSnippets({"Новая папка/Signature/" + content}))
        << "stored: " << history().snippets().join(u'|').toStdString();
    QFile::remove(QStringLiteral(KORVELA_E2E_EDITOR_SNIPPET_SCREENSHOT));
    EXPECT_TRUE(desktop_->saveScreenshot(QStringLiteral(KORVELA_E2E_EDITOR_SNIPPET_SCREENSHOT)));

    // The editor stays open behind the application the user works in. Each time the user looks
    // at the editor, goes back to the application and at once pastes the snippet from the
    // snippets menu: it must reach the application, never the editor's text field.
    const QPoint at(500, 300);
    ASSERT_TRUE(movePointer(at));
    QString pasted;
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(input_->activate(editor->id));
        ASSERT_TRUE(input_->activateAndPress(target_->window(), snippetsHotKey));
        ASSERT_TRUE(waitForMenuAt(at));
        // Up wraps round to the last item, the folder; Right opens it; its one snippet is chosen.
        for (const char* key : {"Up", "Right", "Down", "Return"})
            ASSERT_TRUE(input_->press(QString::fromLatin1(key)));
        pasted += content;
        EXPECT_TRUE(waiting::until([&] { return target_->text() == pasted; }, waiting::uiTimeout))
            << "the window received: " << target_->text().toStdString();
        EXPECT_EQ(history().snippets().join(u'|'), "Новая папка/Signature/" + content);
        EXPECT_EQ(desktop_->inspector().activeWindow(), target_->window());
        ASSERT_TRUE(waitForMenuToClose(at));
    }
}
