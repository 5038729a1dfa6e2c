// What the program records from the clipboard, seen from outside: copies made with xclip and
// with a multi-format owner, the history read from the database file.

#include "KorvelaDesktopTest.h"
#include "TextImage.h"
#include "Waiting.h"
#include "WriteProtection.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QUrl>

#include <chrono>
#include <iostream>
#include <thread>

namespace {

// Maps each row to its text, and a row without text to a visible placeholder, so a failed
// comparison still shows one element per row in the order rows() gave them.
std::vector<QString> textsOf(const std::vector<ClipRow>& rows) {
    std::vector<QString> texts;
    for (const ClipRow& row : rows)
        texts.push_back(row.text.value_or(QStringLiteral("<no text>")));
    return texts;
}

} // namespace

// Adds to the desktop fixture a wait for a row by kind and a fixed pause for checks that a copy
// left no row.
class CaptureTest : public KorvelaDesktopTest {
protected:
    // Scans the current rows for the first one of the given kind, and lets waiting::until repeat
    // the scan until it yields a row or captureTimeout passes, in which case the result is empty.
    std::optional<ClipRow> waitForRowOfKind(const QString& kind) const {
        return waiting::until(
            [&]() -> std::optional<ClipRow> {
                for (const ClipRow& row : rows()) {
                    if (row.kind == kind)
                        return row;
                }
                return std::nullopt;
            },
            waiting::captureTimeout);
    }

    // Gives a copy that must be skipped the time to be recorded all the same, should the program
    // fail to skip it.
    static void letSeveralPollsPass() { std::this_thread::sleep_for(waiting::settleTime); }
};

// The text copied before startKorvela() must never become an entry; only the copy made after
// launch may.
TEST_F(CaptureTest, RecordsACopiedTextButNotWhatTheClipboardHeldAtLaunch) {
    ASSERT_TRUE(clipboard_->copyText(QStringLiteral("в буфере ещё до запуска")));
    ASSERT_NO_FATAL_FAILURE(startKorvela());

    ASSERT_TRUE(clipboard_->copyText(QStringLiteral("первая копия после запуска")));
    const auto row = waitForRowWithText(QStringLiteral("первая копия после запуска"));
    ASSERT_TRUE(row) << "a copied text did not become a history entry";
    EXPECT_EQ(row->kind, QStringLiteral("text"));
    EXPECT_EQ(row->title, QStringLiteral("первая копия после запуска"));
    // A plain-text copy carries no rich text, so the rtf column stays empty.
    EXPECT_TRUE(row->rtf.isEmpty());
    // The whole history is exactly one text, which shows the launch-time clipboard content was not
    // recorded later either.
    EXPECT_EQ(textsOf(rows()), std::vector<QString>{QStringLiteral("первая копия после запуска")});
}

TEST_F(CaptureTest, TitlesAreTrimmedOneLineAndBlankCopiesAreSkipped) {
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    ASSERT_TRUE(clipboard_->copyText(QStringLiteral(" \n\t  \n")));
    letSeveralPollsPass();

    const QString copied = QStringLiteral("\n\n  Строка первая\nстрока вторая\tс табуляцией  \n");
    ASSERT_TRUE(clipboard_->copyText(copied));
    // Waiting for the untrimmed string checks that the text column keeps the copy byte for byte,
    // leading newlines and trailing spaces included.
    const auto row = waitForRowWithText(copied);
    ASSERT_TRUE(row) << "the text was not stored exactly as copied";
    // Worked example: "\n\n  Строка первая\nстрока вторая\tс табуляцией  \n" loses its outer
    // whitespace and its inner newline becomes one space, giving "Строка первая строка вторая\tс
    // табуляцией"; the tab inside stays.
    EXPECT_EQ(row->title, QStringLiteral("Строка первая строка вторая\tс табуляцией"));
    EXPECT_EQ(rows().size(), 1u) << "the blank copy was recorded";
}

// Each of the two markers alone must suppress recording; the same text copied plainly afterwards
// must be recorded.
TEST_F(CaptureTest, ConcealedCopiesAreNotRecordedButThePlainCopyOfTheSameTextIs) {
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    ASSERT_TRUE(clipboard_->copyFormats(
        {{QStringLiteral("text/plain"), QByteArrayLiteral("hunter2-из-менеджера-паролей")},
         {QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret")}}));
    letSeveralPollsPass();
    // Checked after each concealed copy, so a late record of the first is not mistaken for a leak
    // of the second.
    EXPECT_TRUE(rows().empty()) << "a copy with the password-manager hint was recorded";

    ASSERT_TRUE(clipboard_->copyFormats(
        {{QStringLiteral("text/plain"), QByteArrayLiteral("скрытый-текст")},
         {QStringLiteral("org.nspasteboard.ConcealedType"), QByteArrayLiteral("1")}}));
    letSeveralPollsPass();
    EXPECT_TRUE(rows().empty()) << "a copy marked concealed was recorded";

    ASSERT_TRUE(clipboard_->copyText(QStringLiteral("hunter2-из-менеджера-паролей")));
    ASSERT_TRUE(waitForRowWithText(QStringLiteral("hunter2-из-менеджера-паролей")))
        << "a plain copy after a concealed one was not recorded";
    // Exactly one row means neither concealed copy was recorded, even after the plain copy of the
    // same text.
    EXPECT_EQ(rows().size(), 1u);
}

// An owner that answers the list of its formats only after the program stopped waiting, and each
// content at once: the marker it would have listed was never seen, so nothing of that copy may be
// kept. Its list comes later than any wait of the program's, past the 5 s of Qt's own reads too.
TEST_F(CaptureTest, AConcealedCopyWhoseFormatsCameLateIsNotRecorded) {
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    // 5500 ms is beyond the 5 s that Qt's own reads wait, so the format list arrives after every
    // wait of the program has given up.
    const auto late = std::chrono::milliseconds(5500);
    ASSERT_TRUE(clipboard_->copyFormatsListedLate(
        {{QStringLiteral("UTF8_STRING"), QByteArrayLiteral("hunter2-поздний-список")},
         {QStringLiteral("org.nspasteboard.ConcealedType"), QByteArrayLiteral("1")}},
        late));
    // Sleeping out the full delay lets the owner answer its list; a capture from it would then
    // have happened by the end of the following pause.
    std::this_thread::sleep_for(late);
    letSeveralPollsPass();
    EXPECT_TRUE(rows().empty()) << "a concealed copy was recorded although its list came late";

    // A plain copy afterwards shows the late owner did not leave capturing stuck.
    ASSERT_TRUE(clipboard_->copyText(QStringLiteral("обычная копия")));
    EXPECT_TRUE(waitForRowWithText(QStringLiteral("обычная копия")))
        << "the copy after the late owner was not recorded";
    EXPECT_EQ(rows().size(), 1u);
}

// Owners that take the clipboard and then never answer, or answer only the list of formats.
TEST_F(CaptureTest, AnOwnerThatNeverAnswersHoldsUpTheNextCopyOnlyBriefly) {
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    for (const SilentOwner& owner : silentOwners) {
        SCOPED_TRACE(owner.name);
        // The silent owner takes the clipboard; its copy must produce no row.
        ASSERT_TRUE(copyFromSilentOwner(owner));
        // Long enough for the program to have met the owner's silence.
        std::this_thread::sleep_for(waiting::pollInterval * 10);

        // The owner's name goes into the text so each pass copies a different text and gets its
        // own row, since identical texts are merged into one entry.
        const QString next = QStringLiteral("следующая копия, %1").arg(QLatin1String(owner.name));
        // Timing starts just before the copy, so the measured span covers the copy, the program's
        // polling and the row showing up in the database.
        const auto copied = std::chrono::steady_clock::now();
        ASSERT_TRUE(clipboard_->copyText(next));
        EXPECT_TRUE(waitForRowWithText(next)) << "the copy after the silent owner was lost";
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - copied);
        // A poll, at most one short wait for the silent owner, and the time to see the row.
        EXPECT_LT(took, std::chrono::milliseconds(2000));
        std::cout << owner.name << ": the next copy recorded after " << took.count() << " ms\n";
    }
    // The rows must be only the next copies, one per pass of the loop; any row from a silent owner
    // would raise the count.
    EXPECT_EQ(rows().size(), 2u) << "something of the silent owners' copies was recorded";
}

TEST_F(CaptureTest, TextWithRichTextKeepsBoth) {
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    const QByteArray rtf = QByteArrayLiteral("{\\rtf1\\ansi {\\b bold} words}");
    // The plain text and its RTF are offered together, and both must land in the same row.
    const auto row = copyRichTextAndWaitForRow(QStringLiteral("bold words"), rtf);
    ASSERT_TRUE(row) << "a text copied with its rich text was not recorded";
    EXPECT_EQ(row->text, QStringLiteral("bold words"));
    EXPECT_EQ(row->rtf, rtf);
}

TEST_F(CaptureTest, CopiedPngBecomesAnImageEntryTitledWithItsSize) {
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    // A 240×90 picture with text drawn on it, encoded as PNG.
    const QByteArray png = TextImage::png(QSize(240, 90), {QStringLiteral("Korvela")}, 30);
    ASSERT_TRUE(clipboard_->copyAs(QStringLiteral("image/png"), png));

    const auto row = waitForRowOfKind(QStringLiteral("image"));
    ASSERT_TRUE(row) << "the copied picture did not become a history entry";
    // The title is built from the width and height joined by the multiplication sign U+00D7.
    EXPECT_EQ(row->title, QStringLiteral("Image 240\u00d790"));
    // An image entry has no text column at all, rather than an empty string.
    EXPECT_FALSE(row->text.has_value());
    // Decoding the stored bytes as PNG and matching the size shows the data column holds that
    // picture as PNG.
    const QImage stored = QImage::fromData(row->data, "PNG");
    EXPECT_EQ(stored.size(), QSize(240, 90)) << "the stored bytes are not that picture as PNG";
}

TEST_F(CaptureTest, TextInACopiedImageIsRecognisedInTheBackground) {
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    const QByteArray png = TextImage::png(
        QSize(900, 260), {QStringLiteral("Привет мир"), QStringLiteral("Hello world 42")}, 64);
    ASSERT_TRUE(clipboard_->copyAs(QStringLiteral("image/png"), png));
    const auto row = waitForRowOfKind(QStringLiteral("image"));
    ASSERT_TRUE(row) << "the copied picture did not become a history entry";
    EXPECT_EQ(row->title, QStringLiteral("Image 900\u00d7260"));

    // The image row appears before recognition ends, so its ocrText is polled by row id until it
    // is set or recognitionTimeout passes.
    const auto recognised = waiting::until(
        [&]() -> std::optional<QString> {
            for (const ClipRow& candidate : rows()) {
                if (candidate.id == row->id && candidate.ocrText)
                    return candidate.ocrText;
            }
            return std::nullopt;
        },
        waiting::recognitionTimeout);
    ASSERT_TRUE(recognised) << "no recognised text arrived for the picture";
    // The two recognised lines are stored joined by a single newline, in the order they were
    // drawn.
    EXPECT_EQ(*recognised, QStringLiteral("Привет мир\nHello world 42"));
}

TEST_F(CaptureTest, CopiedFileListBecomesAFileEntryWithDecodedPaths) {
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    const QString folder = work_->filePath(QStringLiteral("мои файлы"));
    QDir().mkpath(folder);
    const QString one = folder + QStringLiteral("/one.txt");
    const QString two = folder + QStringLiteral("/two.txt");
    // Creates both files empty; only their existence and paths matter.
    for (const QString& path : {one, two}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A text/uri-list with each URL followed by CRLF, the last one included.
    const QByteArray uriList = QUrl::fromLocalFile(one).toEncoded() + "\r\n" +
                               QUrl::fromLocalFile(two).toEncoded() + "\r\n";
    ASSERT_TRUE(uriList.contains("%20")) << "the fixture is meant to need percent-decoding";
    ASSERT_TRUE(clipboard_->copyAs(QStringLiteral("text/uri-list"), uriList));

    const auto row = waitForRowOfKind(QStringLiteral("file"));
    ASSERT_TRUE(row) << "the copied files did not become a history entry";
    // The title is the file names alone, joined by ", ".
    EXPECT_EQ(row->title, QStringLiteral("one.txt, two.txt"));
    // The text holds the decoded local paths, one per line, so %20 has become a space again.
    EXPECT_EQ(row->text, one + QLatin1Char('\n') + two);
}

TEST_F(CaptureTest, CopiesWhileAnExcludedApplicationIsActiveAreSkipped) {
    // The vault is known by its application id, which takes precedence over its WM_CLASS; the
    // notes window has only a WM_CLASS, which then is its identifier.
    PasteTarget& vault =
        openPasteTarget({.wmClass = QStringLiteral("KorvelaE2eVault"),
                         .applicationID = QStringLiteral("org.korvela.e2e.Vault")});
    PasteTarget& notes =
        openPasteTarget({.wmClass = QStringLiteral("KorvelaE2eNotes"), .applicationID = QString()});
    // The exclusion list names the vault by its application id, not by its WM_CLASS.
    ASSERT_NO_FATAL_FAILURE(startKorvela(
        {{QStringLiteral("excludedApps"), QJsonArray{QStringLiteral("org.korvela.e2e.Vault")}}}));

    ASSERT_TRUE(input_->activate(vault.window()));
    ASSERT_TRUE(clipboard_->copyText(QStringLiteral("номер карты из хранилища")));
    letSeveralPollsPass();
    EXPECT_TRUE(rows().empty()) << "a copy made in the excluded application was recorded";

    ASSERT_TRUE(input_->activate(notes.window()));
    ASSERT_TRUE(clipboard_->copyText(QStringLiteral("номер карты из хранилища")));
    const auto row = waitForRowWithText(QStringLiteral("номер карты из хранилища"));
    ASSERT_TRUE(row) << "the same copy in another application was not recorded";
    // The notes window has no application id, so its WM_CLASS is recorded as the source
    // application.
    EXPECT_EQ(row->appBundleID, QStringLiteral("KorvelaE2eNotes"));
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(CaptureTest, WithoutAStoredListTheDesktopsPasswordManagersAreExcluded) {
    // GNOME's keyring viewer, known by the application id it sets on its windows.
    PasteTarget& keyring =
        openPasteTarget({.wmClass = QStringLiteral("Seahorse"),
                         .applicationID = QStringLiteral("org.gnome.seahorse.Application")});
    PasteTarget& notes =
        openPasteTarget({.wmClass = QStringLiteral("KorvelaE2eNotes"), .applicationID = QString()});
    // No excludedApps setting is passed, so the keyring viewer is skipped only because of the
    // built-in default.
    ASSERT_NO_FATAL_FAILURE(startKorvela());

    ASSERT_TRUE(input_->activate(keyring.window()));
    ASSERT_TRUE(clipboard_->copyText(QStringLiteral("пароль от почты")));
    letSeveralPollsPass();
    EXPECT_TRUE(rows().empty()) << "a copy made in the keyring viewer was recorded";

    ASSERT_TRUE(input_->activate(notes.window()));
    ASSERT_NO_FATAL_FAILURE(copyAndWaitForRow(QStringLiteral("заметка")));
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(CaptureTest, ASecondStartLeavesTheRunningCopyAloneAndEachCopyIsRecordedOnce) {
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    ASSERT_TRUE(waitForTrayIcon());

    // The second start must exit with status 0, print exactly one non-empty line saying it is
    // already running, and leave the first process running.
    const auto second = korvela_->startAnotherCopy();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->waitForExit(waiting::uiTimeout), 0);
    const QStringList said = second->output().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(said.size(), 1) << second->output().toStdString();
    EXPECT_TRUE(said.first().contains(QStringLiteral("already running")))
        << said.first().toStdString();
    ASSERT_TRUE(korvela_->isRunning());

    // Identical texts are merged into one entry; pictures are not, so a second recorder would
    // show as a second row.
    const QByteArray png = TextImage::png(QSize(120, 40), {QStringLiteral("one")}, 20);
    ASSERT_TRUE(clipboard_->copyAs(QStringLiteral("image/png"), png));
    ASSERT_TRUE(waitForRowOfKind(QStringLiteral("image")));
    // The pause gives a second recorder, were one running, time to add its own row for the same
    // picture.
    std::this_thread::sleep_for(waiting::settleTime);
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(CaptureTest, AHistoryFileThatCannotBeWrittenEndsTheProgramWithAMessage) {
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    ASSERT_NO_FATAL_FAILURE(copyAndWaitForRow(QStringLiteral("записано до защиты")));
    QFile file(korvela_->databasePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file's bytes before protection, compared at the end to show the failed start wrote
    // nothing.
    const QByteArray before = file.readAll();
    file.close();

    const WriteProtection protection(korvela_->databasePath());
    // Where read-only protection cannot be applied, the test is skipped rather than failed.
    if (!protection.applied())
        GTEST_SKIP() << "this file system cannot make a file read-only for root";
    // The next start replaces the running copy; its store is set up at its first capture.
    ASSERT_NO_FATAL_FAILURE(startKorvela());
    // This copy triggers the first capture of the new process, which is when it opens its store
    // and fails.
    ASSERT_TRUE(clipboard_->copyText(QStringLiteral("уже некуда записать")));

    // The program must exit with status 1 and print the store path in its error message, rather
    // than keep running.
    EXPECT_EQ(korvela_->waitForExit(waiting::uiTimeout), 1)
        << "the program kept running without a store it can write; it said: "
        << korvela_->output().toStdString();
    EXPECT_TRUE(
        korvela_->output().contains(QStringLiteral("korvela: cannot open the history store at %1: ")
                                        .arg(korvela_->databasePath())))
        << korvela_->output().toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before) << "the history file was changed";
    // No journal file may be left beside the history file.
    EXPECT_FALSE(QFile::exists(korvela_->databasePath() + "-journal"));
}
