// Choosing history entries from the menu: what ends up on the clipboard and in the focused
// window, with search and with Alt for plain text, and a large picture going back as PNG.

#include "KorvelaDesktopTest.h"
#include "Waiting.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <chrono>

namespace {

// Drives the history menu over an editor window opened in SetUp and checks two things: what lands
// on the clipboard and what text the editor receives. The choose helper activates the editor,
// opens the menu with the main hot key and presses a digit, optionally with Alt held around that
// press only. The two wait helpers poll until the expected text appears or waiting::uiTimeout
// passes. Most tests copy their entries and then copy a concealed text, so that the clipboard
// differs from every entry before one is chosen. The last test round-trips a 7000×5000 TIFF and
// inspects only the header of the PNG that comes back.
const QPoint menuPoint(640, 420);

// Re-encoding a picture of 35 megapixels takes seconds on a busy machine.
constexpr std::chrono::seconds bigPictureTimeout{60};

// The pixel size and format that image bytes declare, read from their header alone.
std::pair<QSize, QByteArray> declaredImage(const QByteArray& bytes) {
    // size() and format() are queried without read(), so the 140 MB of pixels are not decoded.
    // Bytes the reader cannot parse give an invalid QSize and an empty format, and the test's
    // EXPECTs then fail on those values.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return {reader.size(), reader.format()};
}

} // namespace

class PasteTest : public KorvelaDesktopTest {
protected:
    // If the base SetUp failed fatally, no editor is opened and target_ stays null.
    void SetUp() override {
        KorvelaDesktopTest::SetUp();
        if (HasFatalFailure())
            return;
        target_ = &openPasteTarget(
            {.wmClass = QStringLiteral("KorvelaE2eEditor"), .applicationID = QString()});
    }

    enum class Alt { up, held };

    // Opens the menu over the focused editor and presses the digit of an entry.
    void choose(const QString& digit, Alt alt = Alt::up) {
        // The ASSERTs here only end this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
        // stop the test. Activating the editor first makes it the window that receives the paste.
        ASSERT_TRUE(input_->activate(target_->window()));
        ASSERT_TRUE(popUpWithHotKey(mainHotKey, menuPoint)) << "Super+Shift+V opened no menu";
        if (alt == Alt::held) {
            ASSERT_TRUE(input_->hold(QStringLiteral("alt")));
        }
        ASSERT_TRUE(input_->press(digit));
        if (alt == Alt::held) {
            ASSERT_TRUE(input_->release(QStringLiteral("alt")));
        }
    }

    // Returns false on timeout instead of failing, so each caller can attach its own message with
    // the text actually received.
    bool waitForTargetText(const QString& expected) const {
        return waiting::until([&] { return target_->text() == expected; }, waiting::uiTimeout);
    }

    bool waitForClipboardText(const QString& expected) const {
        return waiting::until([&] { return clipboard_->text() == expected; }, waiting::uiTimeout);
    }

    PasteTarget* target_ = nullptr;
};

TEST_F(PasteTest, DigitKeyPutsItsEntryOnTheClipboardAndPastesItIntoTheFocusedWindow) {
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    ASSERT_NO_FATAL_FAILURE(copyAndWaitForRow(QStringLiteral("старая запись")));
    ASSERT_NO_FATAL_FAILURE(copyAndWaitForRow(QStringLiteral("новая запись")));
    // The clipboard now differs from every entry, so only a paste from the history can bring an
    // entry back.
    ASSERT_NO_FATAL_FAILURE(copyConcealed(QStringLiteral("пароль, не для истории")));

    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("1")));
    EXPECT_TRUE(waitForClipboardText(QStringLiteral("новая запись")))
        << "the clipboard holds: " << clipboard_->text().toStdString();
    EXPECT_TRUE(waitForTargetText(QStringLiteral("новая запись")))
        << "the window received: " << target_->text().toStdString();
    // The test waits for the menu to close so the next hot key opens a fresh menu rather than
    // landing in the old one.
    ASSERT_TRUE(waitForMenuToClose(menuPoint));

    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("2")));
    EXPECT_TRUE(waitForClipboardText(QStringLiteral("старая запись")));
    // Pastes accumulate in the editor with no separator: the first paste gives "новая запись" and
    // the second appends "старая запись".
    EXPECT_TRUE(waitForTargetText(QStringLiteral("новая записьстарая запись")))
        << "the window received: " << target_->text().toStdString();
}

TEST_F(PasteTest, ArrowKeysAndReturnPasteTheHighlightedEntry) {
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    ASSERT_NO_FATAL_FAILURE(copyAndWaitForRow(QStringLiteral("старая запись")));
    ASSERT_NO_FATAL_FAILURE(copyAndWaitForRow(QStringLiteral("новая запись")));
    ASSERT_NO_FATAL_FAILURE(copyConcealed(QStringLiteral("пароль, не для истории")));

    ASSERT_TRUE(input_->activate(target_->window()));
    ASSERT_TRUE(popUpWithHotKey(mainHotKey, menuPoint));
    // Two Downs and Return pick the same entry the digit 2 picks in the test above, the older of
    // the two.
    for (const char* key : {"Down", "Down", "Return"})
        ASSERT_TRUE(input_->press(QString::fromLatin1(key)));
    EXPECT_TRUE(waitForClipboardText(QStringLiteral("старая запись")))
        << "the clipboard holds: " << clipboard_->text().toStdString();
    EXPECT_TRUE(waitForTargetText(QStringLiteral("старая запись")))
        << "the window received: " << target_->text().toStdString();
}

TEST_F(PasteTest, TypingInTheOpenMenuFiltersTheEntries) {
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    ASSERT_NO_FATAL_FAILURE(copyAndWaitForRow(QStringLiteral("apple pie")));
    ASSERT_NO_FATAL_FAILURE(copyAndWaitForRow(QStringLiteral("pear tart")));
    ASSERT_NO_FATAL_FAILURE(copyAndWaitForRow(QStringLiteral("plum jam")));

    ASSERT_TRUE(input_->activate(target_->window()));
    // The unfiltered menu's geometry is kept so its height can be compared. After typing, a popup
    // at the same point that is shorter means fewer rows remain.
    const auto menu = popUpWithHotKey(mainHotKey, menuPoint);
    ASSERT_TRUE(menu);
    ASSERT_TRUE(input_->type(QStringLiteral("pear")));
    EXPECT_TRUE(waiting::until(
        [&] {
            const auto filtered = desktop_->windowTree().popupAt(korvela_->pid(), menuPoint);
            return filtered && filtered->geometry.height() < menu->geometry.height();
        },
        waiting::uiTimeout))
        << "the menu did not shrink to the matching entries";

    // The newest entry is "plum jam"; with the search only the pear is left to be the first.
    ASSERT_TRUE(input_->press(QStringLiteral("1")));
    EXPECT_TRUE(waitForTargetText(QStringLiteral("pear tart")))
        << "the window received: " << target_->text().toStdString()
        << "; the clipboard holds: " << clipboard_->text().toStdString();
}

TEST_F(PasteTest, AltHeldWhileChoosingLeavesTheRichTextOut) {
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    // The stored row must carry these exact RTF bytes. Otherwise the missing text/rtf target with
    // Alt held would prove nothing.
    const QByteArray rtf = QByteArrayLiteral("{\\rtf1\\ansi {\\b formatted} words}");
    const auto row = copyRichTextAndWaitForRow(QStringLiteral("formatted words"), rtf);
    ASSERT_TRUE(row);
    ASSERT_EQ(row->rtf, rtf);

    // A different concealed text before each choice makes the clipboard differ from the entry both
    // times. Each choice therefore has to put the entry back itself.
    ASSERT_NO_FATAL_FAILURE(copyConcealed(QStringLiteral("первый пароль")));
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("1")));
    ASSERT_TRUE(waitForClipboardText(QStringLiteral("formatted words")));
    EXPECT_TRUE(clipboard_->targets().contains(QStringLiteral("text/rtf")))
        << "a normal paste dropped the rich text";
    EXPECT_TRUE(waitForTargetText(QStringLiteral("formatted words")));
    ASSERT_TRUE(waitForMenuToClose(menuPoint));

    ASSERT_NO_FATAL_FAILURE(copyConcealed(QStringLiteral("второй пароль")));
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("1"), Alt::held));
    ASSERT_TRUE(waitForClipboardText(QStringLiteral("formatted words")))
        << "with Alt held the entry was not chosen; the clipboard holds: "
        << clipboard_->text().toStdString();
    EXPECT_FALSE(clipboard_->targets().contains(QStringLiteral("text/rtf")))
        << "with Alt held the rich text was still put on the clipboard";
    // The plain paste is appended to the first, so the editor ends up holding the entry twice.
    EXPECT_TRUE(waitForTargetText(QStringLiteral("formatted wordsformatted words")))
        << "the window received: " << target_->text().toStdString();
}

TEST_F(PasteTest, ABigPictureCopiedAsTIFFGoesBackAsAPNGOfItsSize) {
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    // 140 MB of pixels once decoded; one colour, so the LZW-compressed TIFF stays small.
    QImage picture(7000, 5000, QImage::Format_RGB32);
    picture.fill(QColor(0x20, 0x60, 0xa0));
    QByteArray tiff;
    QBuffer buffer(&tiff);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "TIFF");
    writer.setCompression(1);
    ASSERT_TRUE(writer.write(picture));
    // Only the image/tiff type is offered, so any PNG on the clipboard later must come from the
    // program re-encoding the entry.
    ASSERT_TRUE(clipboard_->copyAs(QStringLiteral("image/tiff"), tiff));

    // The test takes the first row of kind "image" and allows bigPictureTimeout rather than
    // uiTimeout, because the entry appears only after the slow re-encoding.
    const auto row = waiting::until(
        [&]() -> std::optional<ClipRow> {
            for (const ClipRow& candidate : rows()) {
                if (candidate.kind == QStringLiteral("image"))
                    return candidate;
            }
            return std::nullopt;
        },
        bigPictureTimeout);
    ASSERT_TRUE(row) << "the copied picture did not become a history entry";
    // The title joins width and height with U+00D7, the multiplication sign, not the letter x.
    EXPECT_EQ(row->title, QStringLiteral("Image 7000\u00d75000"));

    ASSERT_NO_FATAL_FAILURE(copyConcealed(QStringLiteral("пароль, не для истории")));
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("1")));
    const auto pasted = waiting::until(
        [&]() -> std::optional<std::pair<QSize, QByteArray>> {
            // The poll returns nullopt until an image/png target is offered. It then checks only
            // the declared header, so a decoded 7000×5000 image is never built in the test.
            if (!clipboard_->targets().contains(QStringLiteral("image/png")))
                return std::nullopt;
            return declaredImage(clipboard_->read(QStringLiteral("image/png")));
        },
        waiting::uiTimeout);
    ASSERT_TRUE(pasted) << "the picture was not put back on the clipboard";
    EXPECT_EQ(pasted->first, QSize(7000, 5000));
    // Together with the size check, the reader recognising "png" shows the bytes under image/png
    // really are a PNG of the original dimensions.
    EXPECT_EQ(pasted->second, QByteArray("png"));
}
