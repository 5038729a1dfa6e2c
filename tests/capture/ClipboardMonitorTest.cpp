/*
 * Drives ClipboardMonitor through a fake pasteboard, a fake frontmost application and a test
 * recognizer, and reads the results back from the shared Storage. Each case puts an offer on the
 * pasteboard, polls with tick() and checks what entry, if any, was recorded. Text and file entries
 * are written during the poll. Images are encoded on a worker thread, which stop() lets finish
 * before the history is read. The cases cover the skip rules (privacy markers, excluded apps,
 * unanswered formats), the order in which formats are preferred, size and pixel bounds, title
 * making and trimming, and when polls record at all. They also cover copies replaced mid-read,
 * open menus and dialogs, image timing, and OCR of stored images.
 */
#include "ClipboardMonitor.h"
#include "FakeFrontmostApplication.h"
#include "FakePasteboard.h"
#include "PasteboardType.h"
#include "QtPrinting.h"
#include "Settings.h"
#include "Storage.h"
#include "TestImages.h"
#include "TestRecognizer.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

using Offer = FakePasteboard::Offer;

const QString excludedApp = QStringLiteral("org.keepassxc.KeePassXC");
const QString editorApp = QStringLiteral("org.gnome.TextEditor");

Offer textOffer(const QString& text) {
    Offer offer;
    offer.string = text;
    return offer;
}

Offer imageOffer(const QString& type, const QByteArray& bytes) {
    Offer offer;
    offer.data.insert(type, bytes);
    return offer;
}

Offer withTypes(Offer offer, const QStringList& types) {
    offer.extraTypes = types;
    return offer;
}

class ClipboardMonitorTest : public ::testing::Test {
protected:
    // Every case starts from an empty history, one excluded application and a limit large enough
    // not to trim. A failed recognizer reset stops the case before it polls.
    void SetUp() override {
        ASSERT_TRUE(recognizer.reset());
        Storage::shared().clearAll();
        Settings::setExcludedApps({excludedApp});
        Settings::setHistoryLimit(100);
    }
    // The monitor is stopped before the recognizer is drained, because a stored image hands work
    // to the recognizer; draining first could miss a recognition that starts later.
    void TearDown() override {
        monitor.stop();
        EXPECT_TRUE(recognizer.drain());
    }

    // Copies as another application does, polls once and waits until an image is stored.
    QList<ClipItem> copyAndPoll(const Offer& offer) {
        // tick() is called directly and still works after earlier stop() calls, so each case
        // controls exactly when a poll happens.
        pasteboard.put(offer);
        monitor.tick();
        monitor.stop();
        return Storage::shared().recent();
    }

    FakePasteboard pasteboard;
    FakeFrontmostApplication frontmost;
    TestRecognizer& recognizer = TestRecognizer::instance();
    // Members are constructed in declaration order and destroyed in reverse, so the monitor is
    // also destroyed before the pasteboard.
    ClipboardMonitor monitor; // after the pasteboard, whose change count it takes
};

// --- What one copy becomes ---------------------------------------------------------------------

struct Expected {
    // Exactly one of data and pixels is checked for each case, as chosen at the check below: a
    // null pixels means the bytes must match exactly.
    ClipKind kind;
    QString title;
    std::optional<QString> text;
    std::optional<QByteArray> rtf;
    std::optional<QByteArray> data; // stored exactly as these bytes
    QImage pixels;                  // or stored as a PNG of these pixels
};

struct CaptureCase {
    const char* name;
    Offer offer;
    // std::nullopt here means no frontmost application is known; the recorded entry's appBundleID
    // must then also be empty.
    std::optional<QString> frontmostApp;
    // An empty expectation means the copy must leave the history empty.
    std::optional<Expected> expected;
};

TEST_F(ClipboardMonitorTest, EachCopyBecomesTheEntryTheRulesGive) {
    const QImage pngImage = TestImages::pattern({64, 48});
    // A PNG of 64×48 and a TIFF of 32×24 give different sizes, so the "Image W×H" title shows
    // which format was taken.
    const QImage tiffImage = TestImages::pattern({32, 24});
    const QByteArray png = TestImages::encoded(pngImage, "PNG");
    const QByteArray tiff = TestImages::encoded(tiffImage, "TIFF");
    ASSERT_FALSE(tiff.isEmpty());
    const QByteArray rtf("{\\rtf1 bold}");
    const QByteArray junk("these bytes are no image");
    // 10,485,760 bytes is 10 × 1024 × 1024: exactly 10 MiB, the largest image payload still
    // recorded. overTenMiB is one byte more.
    const QByteArray tenMiB(10'485'760, 'x');
    // Beyond what Qt decodes unless told: 140 MB of pixels. Flat, so they are small to copy.
    const QImage bigImage = TestImages::flat({7000, 5000}, QImage::Format_RGB32);
    const QByteArray bigPNG = TestImages::encoded(bigImage, "PNG");
    const QByteArray bigTIFF = TestImages::encoded(bigImage, "TIFF");
    // Exactly as many pixels as are decoded at all, and one row more.
    const QImage atTheBound = TestImages::flat({8192, 8192}, QImage::Format_Mono);
    const QByteArray beyondTheBound =
        TestImages::encoded(TestImages::flat({8192, 8193}, QImage::Format_Mono), "PNG");
    // Only a header claiming 60000 × 60000 pixels: the claimed size alone is past the bound, so
    // decoding must not be attempted.
    const QByteArray bomb = TestImages::pngHeaderOnly({60000, 60000});
    const QByteArray overTenMiB(10'485'761, 'x');

    Offer filesAndText;
    filesAndText.fileURLs = {QUrl("file:///tmp/one.txt"), QUrl("file:///tmp/two.txt")};
    filesAndText.string = QStringLiteral("/tmp/one.txt");
    Offer fileAndFolder;
    fileAndFolder.fileURLs = {QUrl("file:///tmp/my%20notes.txt"),
                              QUrl("file:///home/user/Pictures/")};
    Offer textAndImage = imageOffer(PasteboardType::png, png);
    textAndImage.string = QStringLiteral("  hello\n");
    Offer textWithRTF = textOffer(QStringLiteral("bold"));
    textWithRTF.data.insert(PasteboardType::rtf, rtf);
    Offer blankTextAndImage = imageOffer(PasteboardType::png, png);
    // Spaces, a tab, CR, LF, a no-break space and a line separator: text that trims to nothing.
    blankTextAndImage.string = QStringLiteral(" \t\r\n\u00A0\u2028");
    Offer emptyTextAndImage = imageOffer(PasteboardType::png, png);
    emptyTextAndImage.string = QString();
    Offer rtfAndImage = imageOffer(PasteboardType::png, png);
    rtfAndImage.data.insert(PasteboardType::rtf, rtf);
    Offer pngAndTIFF = imageOffer(PasteboardType::png, png);
    pngAndTIFF.data.insert(PasteboardType::tiff, tiff);
    Offer oversizedPNGAndTIFF = imageOffer(PasteboardType::png, overTenMiB);
    // The PNG payload is one byte over the limit, while the TIFF beside it is valid.
    oversizedPNGAndTIFF.data.insert(PasteboardType::tiff, tiff);

    // Expected for the cases where a marker's absence or a non-matching rule lets the plain text
    // through.
    const Expected visibleText{ClipKind::text, "visible", "visible", {}, {}, {}};
    const QList<CaptureCase> cases{
        {"concealed marker",
         withTypes(textOffer("visible"), {"org.nspasteboard.ConcealedType"}),
         editorApp,
         {}},
        {"transient marker",
         withTypes(textOffer("visible"), {"org.nspasteboard.TransientType"}),
         editorApp,
         {}},
        {"generated marker",
         withTypes(textOffer("visible"), {"org.nspasteboard.AutoGeneratedType"}),
         editorApp,
         {}},
        {"password manager hint",
         withTypes(imageOffer(PasteboardType::png, png), {"x-kde-passwordManagerHint"}),
         std::nullopt,
         {}},
        {"marker in another letter case is none",
         withTypes(textOffer("visible"), {"org.nspasteboard.concealedtype"}), editorApp,
         visibleText},
        {"excluded application", textOffer("visible"), excludedApp, {}},
        {"exclusion compares letter case", textOffer("visible"), excludedApp.toLower(),
         visibleText},
        {"no frontmost application", textOffer("visible"), std::nullopt, visibleText},
        {"files before text", filesAndText, editorApp,
         Expected{ClipKind::file, "one.txt, two.txt", "/tmp/one.txt\n/tmp/two.txt", {}, {}, {}}},
        {"file paths decoded, folder named", fileAndFolder, editorApp,
         Expected{ClipKind::file,
                  "my notes.txt, Pictures",
                  "/tmp/my notes.txt\n/home/user/Pictures",
                  {},
                  {},
                  {}}},
        {"text before image", textAndImage, editorApp,
         Expected{ClipKind::text, "hello", "  hello\n", {}, {}, {}}},
        {"text with its rich text", textWithRTF, editorApp,
         Expected{ClipKind::text, "bold", "bold", rtf, {}, {}}},
        {"blank text stops", blankTextAndImage, editorApp, {}},
        {"empty text stops", emptyTextAndImage, editorApp, {}},
        {"rich text alone is nothing", imageOffer(PasteboardType::rtf, rtf), editorApp, {}},
        {"rich text without plain text goes on to the image", rtfAndImage, editorApp,
         Expected{ClipKind::image, "Image 64×48", {}, {}, {}, pngImage}},
        {"PNG before TIFF", pngAndTIFF, editorApp,
         Expected{ClipKind::image, "Image 64×48", {}, {}, {}, pngImage}},
        {"TIFF stored as PNG", imageOffer(PasteboardType::tiff, tiff), editorApp,
         Expected{ClipKind::image, "Image 32×24", {}, {}, {}, tiffImage}},
        {"undecodable image stored as read", imageOffer(PasteboardType::png, junk), editorApp,
         Expected{ClipKind::image, "Image ", {}, {}, junk, {}}},
        {"7000x5000 PNG", imageOffer(PasteboardType::png, bigPNG), editorApp,
         Expected{ClipKind::image, "Image 7000×5000", {}, {}, {}, bigImage}},
        {"7000x5000 TIFF stored as PNG", imageOffer(PasteboardType::tiff, bigTIFF), editorApp,
         Expected{ClipKind::image, "Image 7000×5000", {}, {}, {}, bigImage}},
        {"image at the pixel bound",
         imageOffer(PasteboardType::png, TestImages::encoded(atTheBound, "PNG")), editorApp,
         Expected{ClipKind::image, "Image 8192×8192", {}, {}, {}, atTheBound}},
        {"image beyond the pixel bound stored as read",
         imageOffer(PasteboardType::png, beyondTheBound), editorApp,
         Expected{ClipKind::image, "Image ", {}, {}, beyondTheBound, {}}},
        {"decompression bomb stored as read", imageOffer(PasteboardType::png, bomb), editorApp,
         Expected{ClipKind::image, "Image ", {}, {}, bomb, {}}},
        {"exactly 10 MiB", imageOffer(PasteboardType::png, tenMiB), editorApp,
         Expected{ClipKind::image, "Image ", {}, {}, tenMiB, {}}},
        {"one byte over 10 MiB tries nothing else", oversizedPNGAndTIFF, editorApp, {}},
        {"nothing usable", withTypes(Offer(), {"application/x-unknown"}), editorApp, {}},
    };

    for (const CaptureCase& c : cases) {
        SCOPED_TRACE(c.name);
        Storage::shared().clearAll();
        frontmost.setBundleID(c.frontmostApp);
        // One millisecond earlier, because stored times keep only milliseconds and a stored time
        // may then fall just before a `before` taken without that margin.
        const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);

        const QList<ClipItem> history = copyAndPoll(c.offer);

        if (!c.expected) {
            EXPECT_TRUE(history.isEmpty());
            continue;
        }
        ASSERT_EQ(history.size(), 1);
        const ClipItem& entry = history.front();
        const Expected& expected = *c.expected;
        EXPECT_EQ(entry.kind, expected.kind);
        EXPECT_EQ(entry.title, expected.title);
        EXPECT_EQ(entry.text, expected.text);
        EXPECT_EQ(entry.rtf, expected.rtf);
        if (expected.pixels.isNull())
            EXPECT_EQ(entry.data, expected.data);
        else
            EXPECT_TRUE(entry.data && entry.data->startsWith("\x89PNG") &&
                        TestImages::decodesTo(*entry.data, expected.pixels));
        // Capture itself never fills the OCR text; recognition adds it later.
        EXPECT_EQ(entry.ocrText, std::nullopt);
        EXPECT_EQ(entry.appBundleID, c.frontmostApp);
        EXPECT_GE(entry.createdAt, before);
        EXPECT_LE(entry.createdAt, QDateTime::currentDateTimeUtc());
    }
}

// --- Titles of text entries --------------------------------------------------------------------

TEST_F(ClipboardMonitorTest, TitlesAreTheFirst200CharactersOfTheTrimmedTextOnOneLine) {
    QString lines;
    // 250 characters in which every 50th, at indexes 49, 99, 149, 199 and 249, is a line feed and
    // the rest cycle through the alphabet.
    for (int i = 0; i < 250; ++i)
        lines += i % 50 == 49 ? QChar(u'\n') : QChar(u'a' + i % 26);
    const QString family = QStringLiteral("👨‍👩‍👧‍👦");
    const QString flag = QStringLiteral("🇷🇺");
    const QString accented = QStringLiteral("e\u0301");
    const QString heavyLetter = QString(30, QChar(0x0301)).prepend(u'e');

    struct TitleCase {
        const char* name;
        QString text;
        QString title;
    };
    const QList<TitleCase> cases{
        {"line feeds inside become spaces after the cut", "\n\n" + lines,
         lines.left(200).replace(u'\n', u' ')},
        {"carriage returns and tabs stay", "a\r\nb\tc", "a\r b\tc"},
        {"short text whole", "short", "short"},
        {"an emoji sequence is one character", QString(199, u'x') + family + "tail",
         QString(199, u'x') + family},
        {"a flag is one character", flag.repeated(201), flag.repeated(200)},
        {"a combining accent belongs to its letter", accented.repeated(201),
         accented.repeated(200)},
        // 132 of these letters of 31 code units each fill 4092 of the 4096 units a title may
        // take; the 133rd would pass the bound.
        {"at most 4096 code units of whole characters", heavyLetter.repeated(200),
         heavyLetter.repeated(132)},
        {"one character of a megabyte leaves nothing",
         QString(500'000, QChar(0x0301)).prepend(u'a'), ""},
    };

    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Storage::shared().clearAll();
        const QList<ClipItem> history = copyAndPoll(textOffer(c.text));
        ASSERT_EQ(history.size(), 1);
        EXPECT_EQ(history.front().title, c.title);
        // The stored text is always the copy as given; only the title is shortened.
        EXPECT_EQ(history.front().text, c.text);
    }
}

TEST_F(ClipboardMonitorTest, TrimsWhiteSpaceAndLineBreaksOnlyAtTheEnds) {
    // Characters trimmed at the ends of a title; the other list's characters are kept. Each is
    // placed at both ends and once inside.
    const QList<char16_t> trimmed{0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,
                                  0x85,   0xA0,   0x1680, 0x2000, 0x2005, 0x200A,
                                  0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    const QList<char16_t> kept{0x1C, 0x1D, 0x1E, 0x1F, 0x200B};

    for (char16_t c : trimmed) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << int(c));
        Storage::shared().clearAll();
        const QString text = QString(QChar(c)) + "in" + QChar(c) + "side" + QChar(c);
        const QList<ClipItem> history = copyAndPoll(textOffer(text));
        ASSERT_EQ(history.size(), 1);
        // The inner occurrence survives; when it is a line feed, it becomes a space as any inner
        // line feed does.
        EXPECT_EQ(history.front().title,
                  QString("in" + QString(QChar(c)) + "side").replace(u'\n', u' '));
    }
    for (char16_t c : kept) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << int(c));
        Storage::shared().clearAll();
        const QString text = QString(QChar(c)) + "x" + QChar(c);
        const QList<ClipItem> history = copyAndPoll(textOffer(text));
        ASSERT_EQ(history.size(), 1);
        // Characters not in the trimmed list stay, even at the ends.
        EXPECT_EQ(history.front().title, text);
    }

    QString allBlank;
    for (char16_t c : trimmed)
        allBlank += QChar(c);
    Storage::shared().clearAll();
    // Text made only of trimmed characters counts as blank and records nothing.
    EXPECT_TRUE(copyAndPoll(textOffer(allBlank)).isEmpty());
}

// --- When copies are looked at -----------------------------------------------------------------

TEST_F(ClipboardMonitorTest, RecordsOnlyChangesAfterLaunchAndTheLastCopyBeforeEachPoll) {
    Storage::shared().clearAll();
    FakePasteboard launchPasteboard;
    launchPasteboard.put(textOffer("on the clipboard at launch"));
    // The monitor is constructed after the launch content is on the pasteboard, so that content
    // counts as already seen and the first tick records nothing.
    ClipboardMonitor launched;

    launched.tick();
    EXPECT_TRUE(Storage::shared().recent().isEmpty());

    launchPasteboard.put(textOffer("first"));
    launchPasteboard.put(textOffer("second"));
    launched.tick();
    // Only the latest of two copies between polls is seen, and a poll with no new change does not
    // record it again.
    launched.tick();
    const QList<ClipItem> history = Storage::shared().recent();
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.front().text, QStringLiteral("second"));
}

TEST_F(ClipboardMonitorTest, ASkippedCopyIsConsumedAndALaterUnmarkedOneRecorded) {
    pasteboard.put(withTypes(textOffer("secret"), {"org.nspasteboard.ConcealedType"}));
    monitor.tick();
    // The skipped copy's change is consumed: the second tick does not examine it again.
    monitor.tick();
    EXPECT_TRUE(Storage::shared().recent().isEmpty());

    // The same text copied later without the marker is recorded, so a skipped copy does not block
    // equal content afterwards.
    const QList<ClipItem> history = copyAndPoll(textOffer("secret"));
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.front().text, QStringLiteral("secret"));
}

TEST_F(ClipboardMonitorTest, ACopyWhoseFormatsWentUnansweredIsNotRecorded) {
    Offer files;
    files.fileURLs = {QUrl("file:///tmp/secret.kdbx")};
    const QList<std::pair<const char*, Offer>> offers{
        {"text", textOffer("hunter2")},
        {"files", files},
        {"image",
         imageOffer(PasteboardType::png, TestImages::encoded(TestImages::pattern({8, 8}), "PNG"))},
    };
    for (auto [name, offer] : offers) {
        SCOPED_TRACE(name);
        // When the owner does not answer with its formats, the copy is skipped whatever it holds.
        offer.typesUnanswered = true;
        EXPECT_TRUE(copyAndPoll(offer).isEmpty());
    }

    // A later answered copy with the same text is recorded normally.
    const QList<ClipItem> history = copyAndPoll(textOffer("hunter2"));
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.front().text, QStringLiteral("hunter2"));
}

// What a capture reads must come from the owner whose formats passed the marker test.
TEST_F(ClipboardMonitorTest, ACopyReplacedDuringTheReadsIsLeftToTheNextPoll) {
    const QByteArray png = TestImages::encoded(TestImages::pattern({8, 8}), "PNG");
    Offer files;
    files.fileURLs = {QUrl("file:///tmp/one.txt")};
    Offer textWithRTF = textOffer("visible");
    textWithRTF.data.insert(PasteboardType::rtf, "{\\rtf1 visible}");
    const Offer concealedText = withTypes(textOffer("hunter2"), {"org.nspasteboard.ConcealedType"});
    const Offer concealedImage = withTypes(
        imageOffer(PasteboardType::png, TestImages::encoded(TestImages::pattern({9, 9}), "PNG")),
        {"x-kde-passwordManagerHint"});

    struct ReplacedCase {
        const char* name;
        Offer first;
        // Reads are counted by the pasteboard's hook, which runs before each content read; the
        // replacement lands just before the numbered read.
        int replacedBeforeRead; // 1: the file URLs, 2: the text, 3: the first data read
        Offer replacement;
        QList<QString> recorded; // texts, once both polls ran
    };
    const QList<ReplacedCase> cases{
        {"concealed text before the file list", files, 1, concealedText, {}},
        {"concealed text before the rich text", textWithRTF, 3, concealedText, {}},
        {"concealed image before the image",
         imageOffer(PasteboardType::png, png),
         3,
         concealedImage,
         {}},
        {"a plain copy before the text", textOffer("first"), 2, textOffer("second"), {"second"}},
    };
    for (const ReplacedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Storage::shared().clearAll();
        int reads = 0;
        pasteboard.setBeforeContentRead([&] {
            if (++reads == c.replacedBeforeRead)
                pasteboard.put(c.replacement);
        });
        pasteboard.put(c.first);
        // The first poll must notice the change of owner during its reads and record nothing from
        // either copy.
        monitor.tick();
        monitor.stop();
        EXPECT_TRUE(Storage::shared().recent().isEmpty()) << "recorded a mix of two copies";

        // The second poll sees only the replacement and judges it on its own: concealed
        // replacements stay out, while the plain one is recorded.
        monitor.tick();
        monitor.stop();
        pasteboard.setBeforeContentRead({});
        QList<QString> texts;
        for (const ClipItem& item : Storage::shared().recent())
            texts << item.text.value_or(QStringLiteral("<image>"));
        EXPECT_EQ(texts, c.recorded);
    }
}

TEST_F(ClipboardMonitorTest, NothingIsRecordedWhileAPopupMenuOrAModalDialogIsOpen) {
    QMenu menu;
    menu.addAction(QStringLiteral("item"));
    menu.popup(QPoint(10, 10));
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    pasteboard.put(textOffer("copied while the menu is open"));
    monitor.tick();
    // The copy is not consumed while a popup is open; it stays pending for a later poll.
    EXPECT_TRUE(Storage::shared().recent().isEmpty());
    menu.close();
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);

    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    ASSERT_NE(QApplication::activeModalWidget(), nullptr);
    monitor.tick();
    // A modal dialog holds recording back the same way.
    EXPECT_TRUE(Storage::shared().recent().isEmpty());
    dialog.close();

    // The first poll with neither open records the copy made while the menu was open.
    monitor.tick();
    const QList<ClipItem> history = Storage::shared().recent();
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.front().text, QStringLiteral("copied while the menu is open"));
}

TEST_F(ClipboardMonitorTest, TheTimerPollsUntilStopped) {
    monitor.start();
    pasteboard.put(textOffer("picked up by the timer"));
    QElapsedTimer waited;
    waited.start();
    // Waits up to 10 seconds for the timer's poll to record the copy, handling events so the timer
    // can fire.
    while (Storage::shared().recent().isEmpty() && waited.elapsed() < 10'000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    ASSERT_EQ(Storage::shared().recent().size(), 1);

    monitor.stop();
    pasteboard.put(textOffer("after stop"));
    // Long enough for two polls had the timer kept running.
    waited.restart();
    while (waited.elapsed() < 1'200)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_EQ(Storage::shared().recent().size(), 1);
}

// --- Images, encoded off the main thread -------------------------------------------------------

TEST_F(ClipboardMonitorTest, AnImageIsTimedAtItsPollAndOrderedByThatTime) {
    pasteboard.put(
        imageOffer(PasteboardType::png, TestImages::encoded(TestImages::pattern({64, 48}), "PNG")));
    monitor.tick();
    // Read right after the poll, so the image entry's time must not be later than this, even
    // though the image is stored afterwards on the worker.
    const QDateTime imagePolled = QDateTime::currentDateTimeUtc();
    // Times are stored to the millisecond; polls are half a second apart in use.
    while (QDateTime::currentDateTimeUtc() <= imagePolled.addMSecs(1))
        QThread::usleep(200);
    pasteboard.put(textOffer("copied after the image"));
    monitor.tick();
    monitor.stop();

    const QList<ClipItem> history = Storage::shared().recent();
    ASSERT_EQ(history.size(), 2);
    // recent() lists newest first: the text copied after the image comes before it even though the
    // image finished storing later.
    EXPECT_EQ(history[0].kind, ClipKind::text);
    EXPECT_EQ(history[1].kind, ClipKind::image);
    EXPECT_LE(history[1].createdAt, imagePolled);
}

// The worker asks the main thread, which answers from its event loop while polling on.
TEST_F(ClipboardMonitorTest, AnImageIsStoredWhileTheProgramRunsWithoutWaitingForIt) {
    monitor.start();
    pasteboard.put(
        imageOffer(PasteboardType::png, TestImages::encoded(TestImages::pattern({8, 8}), "PNG")));
    QElapsedTimer waited;
    waited.start();
    // Up to 20 seconds for the worker's result to be stored while the event loop keeps running.
    while (Storage::shared().recent().isEmpty() && waited.elapsed() < 20'000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    const QList<ClipItem> history = Storage::shared().recent();
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.front().title, QStringLiteral("Image 8×8"));
}

TEST_F(ClipboardMonitorTest, AnImageWaitsWhileAMenuIsOpenAndKeepsItsPlaceInTheOrder) {
    // With a limit of 2 and two entries already shown, storing the image would trim the oldest
    // one.
    Settings::setHistoryLimit(2);
    copyAndPoll(textOffer("oldest, trimmed by the next entry"));
    copyAndPoll(textOffer("older"));
    const auto titles = [] {
        QStringList titles;
        for (const ClipItem& clip : Storage::shared().recent())
            titles << clip.title;
        return titles;
    };
    const QStringList shown = titles();
    ASSERT_EQ(shown.size(), 2);

    pasteboard.put(
        imageOffer(PasteboardType::png, TestImages::encoded(TestImages::pattern({8, 8}), "PNG")));
    monitor.tick();
    QMenu menu;
    menu.addAction(QStringLiteral("item"));
    menu.popup(QPoint(10, 10));
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    // The image is encoded at once; storing it would trim an entry the open menu shows. The
    // worker asks while the event loop runs, and once more while the main thread waits for it.
    QElapsedTimer waited;
    waited.start();
    // The loop ends early if the history changes, which the check after it then reports.
    while (waited.elapsed() < 2'000 && titles() == shown)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // stop() is the point where the main thread waits for the worker, which the comment above
    // calls the second ask.
    monitor.stop();
    EXPECT_EQ(titles(), shown);
    menu.close();

    // The first poll after the menu closed stores the image before the copy it sees.
    const QList<ClipItem> history = copyAndPoll(textOffer("copied after the menu closed"));
    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history[0].text, QStringLiteral("copied after the menu closed"));
    EXPECT_EQ(history[1].title, QStringLiteral("Image 8×8"));
}

TEST_F(ClipboardMonitorTest, RecognisesTheTextOfInsertedImagesOnly) {
    recognizer.setRule([](const QImage& image) {
        return QStringList{QStringLiteral("%1 by %2").arg(image.width()).arg(image.height())};
    });
    Offer files;
    files.fileURLs = {QUrl("file:///tmp/one.txt")};
    // Files and text never reach the recognizer.
    copyAndPoll(files);
    copyAndPoll(textOffer("text"));
    ASSERT_TRUE(recognizer.drain());
    EXPECT_TRUE(recognizer.imagesSinceReset().isEmpty());

    copyAndPoll(imageOffer(PasteboardType::tiff,
                           TestImages::encoded(TestImages::pattern({32, 24}), "TIFF")));
    ASSERT_TRUE(recognizer.drain());
    const QList<ClipItem> history = Storage::shared().recent();
    ASSERT_EQ(history.size(), 3);
    EXPECT_EQ(history.front().kind, ClipKind::image);
    // The recognized text is attached to the image entry; here the rule writes the image's size,
    // "32 by 24".
    EXPECT_EQ(history.front().ocrText, QStringLiteral("32 by 24"));
    // The recognizer receives the decoded TIFF at its own 32×24 size.
    EXPECT_EQ(recognizer.imagesSinceReset(), QList<QSize>{QSize(32, 24)});
}

// A trigger in the test's own database makes the store refuse image entries.
TEST_F(ClipboardMonitorTest, AnImageTheStoreRefusesIsNotRecognised) {
    recognizer.setRule([](const QImage&) { return QStringList{QStringLiteral("text")}; });
    const QString database =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
            .filePath(QStringLiteral("Korvela/korvela.sqlite"));
    sqlite3* db = nullptr;
    // Opens the same database file the shared store uses, so the trigger below acts on the store's
    // inserts.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(database).constData(), &db), SQLITE_OK);
    const auto exec = [db](const char* sql) {
        return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    // The trigger aborts every insert of an image entry, so the store refuses it and no id is
    // returned.
    ASSERT_TRUE(exec("CREATE TRIGGER refuseImages BEFORE INSERT ON clip WHEN NEW.kind = 'image' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));

    const QList<ClipItem> history = copyAndPoll(
        imageOffer(PasteboardType::png, TestImages::encoded(TestImages::pattern({8, 8}), "PNG")));
    // The drain result is kept and checked only after cleanup. An early ASSERT would return before
    // the trigger is dropped and leave it for the cases that follow.
    const bool drained = recognizer.drain();

    EXPECT_TRUE(exec("DROP TRIGGER refuseImages"));
    sqlite3_close(db);
    ASSERT_TRUE(drained);
    EXPECT_TRUE(history.isEmpty());
    // With no stored entry, no recognition is started.
    EXPECT_TRUE(recognizer.imagesSinceReset().isEmpty());
}

} // namespace
