/*
 * Checks PasteService against the fake pasteboard and synthetic-input doubles held by the fixture.
 * Each paste writes what the entry holds in one write, then posts a paste keystroke after a pause.
 * The keystroke is chosen by the window active when it is posted, and it is posted only if input
 * was trusted at paste time. Keystrokes arrive through the event loop, not during paste(), so
 * tests that count them run the loop.
 */
#include "PasteService.h"
#include "ClipItem.h"
#include "FakePasteboard.h"
#include "FakeSyntheticInput.h"
#include "Snippet.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Remembers when each keystroke came, on a clock started with the double.
class TimedSyntheticInput : public FakeSyntheticInput {
public:
    // The clock starts when the double is built, so now() and postedAt share one origin.
    TimedSyntheticInput() { clock_.start(); }
    // The time is recorded after the base class has taken the keystroke, so postedAt gains one
    // entry per keystroke, in posting order.
    void postPasteKeystroke(PasteKeystroke keystroke) override {
        FakeSyntheticInput::postPasteKeystroke(keystroke);
        postedAt_ << now();
    }
    qint64 now() const { return clock_.elapsed(); }
    const QList<qint64>& postedAt() const { return postedAt_; }

private:
    QElapsedTimer clock_;
    QList<qint64> postedAt_;
};

// Runs the event loop until the condition holds or the time is up.
void runEventsUntil(const std::function<bool()>& done, qint64 milliseconds) {
    QElapsedTimer waited;
    waited.start();
    // Each pass waits for events for at most 20 ms, so the deadline can be overshot by about that
    // much; the condition is checked before the first wait.
    while (!done() && waited.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
}

// Every entry gets the same id 7 and a fixed title; only its kind and the three optional payloads
// differ between cases.
ClipItem entry(ClipKind kind, std::optional<QString> text, std::optional<QByteArray> data,
               std::optional<QByteArray> rtf) {
    ClipItem item;
    item.id = 7;
    item.kind = kind;
    item.title = QStringLiteral("title");
    item.text = std::move(text);
    item.data = std::move(data);
    item.rtf = std::move(rtf);
    item.createdAt = QDateTime::currentDateTimeUtc();
    return item;
}

PasteboardContents contents(std::optional<QList<QUrl>> fileURLs, std::optional<QString> string,
                            std::optional<QByteArray> rtf, std::optional<QByteArray> png) {
    return PasteboardContents{std::move(fileURLs), std::move(string), std::move(rtf),
                              std::move(png)};
}

// ASSERT_TRUE in this void helper only returns from the helper, so the calling test goes on after
// a missing write.
void expectWritten(const FakePasteboard& pasteboard, const PasteboardContents& expected) {
    ASSERT_TRUE(pasteboard.lastWrite());
    const PasteboardContents& written = *pasteboard.lastWrite();
    EXPECT_EQ(written.fileURLs, expected.fileURLs);
    EXPECT_EQ(written.string, expected.string);
    EXPECT_EQ(written.rtf, expected.rtf);
    EXPECT_EQ(written.png, expected.png);
}

class PasteServiceTest : public ::testing::Test {
protected:
    FakePasteboard pasteboard;
    TimedSyntheticInput input;
};

TEST_F(PasteServiceTest, WritesWhatEachKindOfEntryHoldsInOneWrite) {
    const QByteArray rtf("{\\rtf1 hello}");
    const QByteArray png("\x89PNG bytes");
    const QString paths = QStringLiteral("/tmp/one.txt\n\n/tmp/trailing space \n");
    const QList<QUrl> urls{QUrl::fromLocalFile("/tmp/one.txt"),
                           QUrl::fromLocalFile("/tmp/trailing space ")};

    struct PasteCase {
        const char* name;
        ClipItem item;
        bool plainText;
        PasteboardContents expected;
    };
    // Rich text is dropped when plain text is asked for, while an image keeps its bytes either
    // way. File text becomes one URL per non-empty line with trailing spaces kept, so the paths
    // give two URLs. The paths also go out as text, but only in plain mode. Missing text is
    // written as an empty string, and a file entry without text as an empty URL list.
    const QList<PasteCase> cases{
        {"text with rich text", entry(ClipKind::text, "hello", {}, rtf), false,
         contents({}, "hello", rtf, {})},
        {"text as plain text", entry(ClipKind::text, "hello", {}, rtf), true,
         contents({}, "hello", {}, {})},
        {"text without text", entry(ClipKind::text, {}, {}, rtf), false,
         contents({}, QString(), rtf, {})},
        {"text without text, plain", entry(ClipKind::text, {}, {}, rtf), true,
         contents({}, QString(), {}, {})},
        {"image", entry(ClipKind::image, {}, png, {}), false, contents({}, {}, {}, png)},
        {"image, plain", entry(ClipKind::image, {}, png, {}), true, contents({}, {}, {}, png)},
        {"image without bytes", entry(ClipKind::image, {}, {}, {}), false,
         contents({}, {}, {}, {})},
        {"files, one per non-empty line, untrimmed", entry(ClipKind::file, paths, {}, {}), false,
         contents(urls, {}, {}, {})},
        {"files, plain, with the paths as text", entry(ClipKind::file, paths, {}, {}), true,
         contents(urls, paths, {}, {})},
        {"files without text", entry(ClipKind::file, {}, {}, {}), false,
         contents(QList<QUrl>(), {}, {}, {})},
        {"files without text, plain", entry(ClipKind::file, {}, {}, {}), true,
         contents(QList<QUrl>(), QString(), {}, {})},
    };

    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first puts a different offer on the pasteboard, so expectWritten's
        // field-by-field comparison shows whether the one write replaced every field.
        FakePasteboard::Offer earlier;
        earlier.string = QStringLiteral("earlier copy");
        earlier.data.insert(QStringLiteral("image/png"), "earlier image");
        pasteboard.put(earlier);
        const int writes = pasteboard.writeCount();

        PasteService::paste(c.item, c.plainText);

        EXPECT_EQ(pasteboard.writeCount(), writes + 1);
        expectWritten(pasteboard, c.expected);
    }
    // Every paste is followed by its keystroke, an empty one too.
    runEventsUntil([&] { return input.keystrokes() == cases.size(); }, 5'000);
    EXPECT_EQ(input.keystrokes(), cases.size());
}

TEST_F(PasteServiceTest, ASnippetIsWrittenAsPlainTextAndPasted) {
    Snippet snippet;
    snippet.id = 3;
    snippet.folderID = 1;
    snippet.title = QStringLiteral("Подпись");
    snippet.content = QStringLiteral("С уважением,\nИван");

    // A snippet paste takes no plain-text flag; its content is expected as the only field written.
    PasteService::paste(snippet);

    expectWritten(pasteboard, contents({}, snippet.content, {}, {}));
    runEventsUntil([&] { return input.keystrokes() == 1; }, 5'000);
    EXPECT_EQ(input.keystrokes(), 1);
}

TEST_F(PasteServiceTest, TheKeystrokeSuitsTheWindowActiveWhenItIsPosted) {
    struct WindowCase {
        const char* name;
        PasteKeystroke keystroke;
        bool onPrimarySelection;
    };
    const QList<WindowCase> cases{
        {"editor", PasteKeystroke::controlV, false},
        {"terminal", PasteKeystroke::controlShiftV, false},
        {"xterm", PasteKeystroke::shiftInsertFromPrimary, true},
    };
    const ClipItem item = entry(ClipKind::text, "ls -l", {}, QByteArray("{\\rtf1 ls}"));
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = input.keystrokes();
        const int primaryWrites = pasteboard.primarySelectionWriteCount();
        // The active window reports Control+V while the paste is made and the case's keystroke
        // afterwards, so a keystroke chosen at paste time would show up as Control+V.
        input.setActiveWindowPasteKeystroke(PasteKeystroke::controlV);

        PasteService::paste(item, true);
        // The window the keystroke goes to, not the one active at the choice, decides.
        input.setActiveWindowPasteKeystroke(c.keystroke);
        runEventsUntil([&] { return input.keystrokes() == before + 1; }, 5'000);

        ASSERT_EQ(input.keystrokes(), before + 1);
        EXPECT_EQ(input.lastKeystroke(), c.keystroke);
        // Only the Shift+Insert case also writes the primary selection, once, holding the text and
        // no rich text. Every case still writes the clipboard text.
        EXPECT_EQ(pasteboard.primarySelectionWriteCount() - primaryWrites,
                  c.onPrimarySelection ? 1 : 0);
        if (c.onPrimarySelection) {
            ASSERT_TRUE(pasteboard.primarySelection());
            EXPECT_EQ(pasteboard.primarySelection()->string, QStringLiteral("ls -l"));
            EXPECT_EQ(pasteboard.primarySelection()->rtf, std::nullopt) << "plain text was asked";
        }
        EXPECT_EQ(pasteboard.lastWrite()->string, QStringLiteral("ls -l"));
    }
}

TEST_F(PasteServiceTest, EachPasteIsFollowedByOneKeystrokeAfterAPause) {
    const ClipItem item = entry(ClipKind::text, "hello", {}, {});
    const qint64 pastedAt = input.now();

    PasteService::paste(item, false);
    PasteService::paste(item, true);
    // One event pass right after the two pastes must deliver neither keystroke, so they are posted
    // after a delay rather than at once.
    QCoreApplication::processEvents();
    EXPECT_EQ(input.keystrokes(), 0);

    runEventsUntil([&] { return input.keystrokes() == 2; }, 5'000);
    // Both keystrokes must arrive, but only the first one's distance from pastedAt is checked.
    ASSERT_EQ(input.postedAt().size(), 2);
    // A coarse timer may fire a few per cent early.
    EXPECT_GE(input.postedAt()[0] - pastedAt, 280);
}

TEST_F(PasteServiceTest, TrustIsCheckedWhenThePasteIsMade) {
    struct TrustCase {
        bool trustedAtPaste;
        bool trustedLater;
        int keystrokes;
    };
    // Trust is flipped between the paste and the keystroke's delivery. Trusted then revoked still
    // gives one keystroke, and untrusted then granted gives none, so trust is read inside paste();
    // the write happens in both cases.
    for (const TrustCase c : {TrustCase{true, false, 1}, TrustCase{false, true, 0}}) {
        SCOPED_TRACE(c.trustedAtPaste ? "trusted at paste" : "untrusted at paste");
        const int before = input.keystrokes();
        const int writes = pasteboard.writeCount();
        input.setTrusted(c.trustedAtPaste);

        // An image entry without bytes is enough here, since only counts are compared.
        PasteService::paste(entry(ClipKind::image, {}, {}, {}), false);
        input.setTrusted(c.trustedLater);
        // Well past the pause, so that a keystroke that was scheduled has come.
        runEventsUntil([] { return false; }, 700);

        EXPECT_EQ(pasteboard.writeCount(), writes + 1);
        EXPECT_EQ(input.keystrokes() - before, c.keystrokes);
    }
}

} // namespace
