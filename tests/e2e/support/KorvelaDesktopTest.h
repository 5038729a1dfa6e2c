#pragma once

#include "ClipRow.h"
#include "ClipboardDriver.h"
#include "HistoryDatabase.h"
#include "KorvelaProcess.h"
#include "PasteTarget.h"
#include "TestDesktop.h"
#include "UserInput.h"
#include "WindowInfo.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

// A fresh desktop for every test, with the user's clipboard, keyboard and mouse, and the program
// under test started on it with no history and no settings of its own.
class KorvelaDesktopTest : public ::testing::Test {
protected:
    // The program's global hot keys, as xdotool names them.
    static inline const QString mainHotKey = QStringLiteral("super+shift+v");
    static inline const QString snippetsHotKey = QStringLiteral("super+shift+b");

    void SetUp() override;
    void TearDown() override;
    // The size of the desktop's one screen.
    virtual QSize screenSize() const { return TestDesktop::defaultScreen; }

    // Starts the program and waits until it watches the clipboard; fails the test otherwise.
    void startKorvela(const QJsonObject& settings = {});
    // A paste-target window, open and shown: the editor, or a terminal emulator.
    PasteTarget& openPasteTarget(const PasteTarget::Identity& identity);
    PasteTarget& openPasteTarget(const PasteTarget::Terminal& terminal);

    std::vector<ClipRow> rows() const { return history().rows(); }
    std::optional<ClipRow> waitForRowWithText(const QString& text) const;
    // Copies the text and waits for the program to record it.
    void copyAndWaitForRow(const QString& text);
    // Copies a text together with its rich-text form and waits for the program to record it.
    std::optional<ClipRow> copyRichTextAndWaitForRow(const QString& text, const QByteArray& rtf);
    // A copy the program must not record: it moves the clipboard away from the history's newest
    // entry without adding one.
    void copyConcealed(const QString& text);

    // Owners that take the clipboard with a text and then never answer: not at all, or only with
    // the list of their formats.
    struct SilentOwner {
        const char* name;
        QString option; // of e2e_clipboard_owner
    };
    static inline const QList<SilentOwner> silentOwners{
        {"answers nothing", QStringLiteral("--stall=600000")},
        {"answers its formats only", QStringLiteral("--stall-contents=600000")},
    };
    bool copyFromSilentOwner(const SilentOwner& owner);

    std::optional<WindowInfo> waitForTrayIcon() const;
    // The program's window of that title, when it is shown.
    std::optional<WindowInfo> shownWindowNamed(const QString& title) const;
    // Moves the pointer and waits until the server has it there.
    bool movePointer(QPoint to) const;
    // Puts the pointer there, presses the hot key and waits for its menu at the pointer.
    std::optional<WindowInfo> popUpWithHotKey(const QString& keys, QPoint at) const;
    std::optional<WindowInfo> waitForMenuAt(QPoint point) const;
    // Until no popup of the program is at the point any more.
    bool waitForMenuToClose(QPoint point) const;

    const HistoryDatabase& history() const { return *history_; }

    std::unique_ptr<QTemporaryDir> work_;
    std::unique_ptr<TestDesktop> desktop_;
    std::unique_ptr<UserInput> input_;
    std::unique_ptr<ClipboardDriver> clipboard_;
    std::unique_ptr<KorvelaProcess> korvela_;
    std::unique_ptr<HistoryDatabase> history_;
    std::vector<std::unique_ptr<PasteTarget>> targets_;

private:
    PasteTarget& keepOpen(std::unique_ptr<PasteTarget> target);
};
