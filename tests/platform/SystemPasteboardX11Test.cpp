/*
 * Tests SystemPasteboard on a live X11 display, with xclip and X11TestClipboardOwner as the other
 * clients. It covers reading what they own, what they can paste from this process, large
 * transfers, owners that stall, a new owner taking over mid-read, and this process's own copies
 * and primary selection. A moving changeCount() is how each test knows a change has been seen, so
 * tests note it before acting and wait until it differs.
 */
#include "EventLoopWait.h"
#include "PasteboardType.h"
#include "QtPrinting.h"
#include "SystemPasteboard.h"
#include "X11ClipboardReader.h"
#include "X11TestClipboardOwner.h"

#include <QCoreApplication>
#include <QProcess>

#include <atomic>
#include <chrono>
#include <iostream>

#include <gtest/gtest.h>

namespace {

// Runs xclip with the event loop going, so that this process can answer it as clipboard owner.
QByteArray xclip(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.start(QStringLiteral("xclip"), QStringList{"-selection", "clipboard"} + arguments);
    process.write(input);
    process.closeWriteChannel();
    const bool finished =
        EventLoopWait::until([&] { return process.state() == QProcess::NotRunning; });
    // A run that times out fails here just like one that exits nonzero, and its arguments name it
    // in the message.
    EXPECT_TRUE(finished && process.exitCode() == 0) << arguments.join(' ').toStdString();
    return process.readAllStandardOutput();
}

} // namespace

TEST(SystemPasteboardX11Test, ReadsWhatAnotherClientOwnsWithoutSelectionTargets) {
    struct Case {
        const char* format;
        QByteArray bytes;
    };
    // One ordinary format, two that mark concealed contents, and binary image/png bytes; each must
    // appear under its own MIME name.
    const QList<Case> cases{
        {"text/uri-list", "file:///tmp/a%20b\r\nhttps://example.org/\r\nfile:///tmp/c\r\n"},
        {"org.nspasteboard.ConcealedType", "1"},
        {"x-kde-passwordManagerHint", "secret"},
        {"image/png", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
    };
    SystemPasteboard pasteboard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const qint64 before = pasteboard.changeCount();
        xclip({"-t", QString::fromLatin1(c.format), "-i"}, c.bytes);
        ASSERT_TRUE(EventLoopWait::until([&] { return pasteboard.changeCount() != before; }));

        const QStringList types = pasteboard.types();
        EXPECT_TRUE(types.contains(QString::fromLatin1(c.format)))
            << ::testing::PrintToString(types);
        // TARGETS is the X11 list of offered formats, not contents, so it must not show up as a
        // type.
        EXPECT_FALSE(types.contains(QStringLiteral("TARGETS"))) << ::testing::PrintToString(types);
        if (c.format == QLatin1String("text/uri-list")) {
            // fileURLs keeps only local files, percent-decoded: the https line is dropped and %20
            // becomes a space.
            EXPECT_EQ(pasteboard.fileURLs(), (QList<QUrl>{QUrl::fromLocalFile("/tmp/a b"),
                                                          QUrl::fromLocalFile("/tmp/c")}));
        } else {
            EXPECT_EQ(pasteboard.data(QString::fromLatin1(c.format)), c.bytes);
        }
    }
}

TEST(SystemPasteboardX11Test, OtherClientsPasteWhatItWrites) {
    SystemPasteboard pasteboard;
    PasteboardContents contents;
    contents.fileURLs =
        QList<QUrl>{QUrl::fromLocalFile("/tmp/один"), QUrl::fromLocalFile("/tmp/two")};
    contents.string = QStringLiteral("/tmp/один\n/tmp/two");
    pasteboard.write(contents);

    // Files are offered two ways: as x-special/gnome-copied-files, a copy line and then one URL
    // per line with no trailing break, and as text/uri-list, with CRLF after each URL. Non-ASCII
    // names are percent-encoded as UTF-8, and the string goes out as UTF8_STRING.
    EXPECT_EQ(xclip({"-o", "-t", "x-special/gnome-copied-files"}),
              "copy\nfile:///tmp/%D0%BE%D0%B4%D0%B8%D0%BD\nfile:///tmp/two");
    EXPECT_EQ(xclip({"-o", "-t", "text/uri-list"}),
              "file:///tmp/%D0%BE%D0%B4%D0%B8%D0%BD\r\nfile:///tmp/two\r\n");
    EXPECT_EQ(QString::fromUtf8(xclip({"-o", "-t", "UTF8_STRING"})), *contents.string);
}

TEST(SystemPasteboardX11Test, WritingNothingLeavesOtherClientsNothingToPaste) {
    SystemPasteboard pasteboard;
    PasteboardContents text;
    text.string = QStringLiteral("earlier");
    pasteboard.write(text);
    ASSERT_TRUE(xclip({"-o", "-t", "TARGETS"}).contains("UTF8_STRING"));

    pasteboard.write(PasteboardContents{});

    const QByteArray targets = xclip({"-o", "-t", "TARGETS"});
    // Searching for STRING also catches UTF8_STRING, so neither plain nor UTF-8 text may still be
    // offered.
    EXPECT_FALSE(targets.contains("STRING")) << targets.constData();
    EXPECT_FALSE(targets.contains("text/")) << targets.constData();
}

// --- Owners that answer slowly, never, or hand the clipboard over mid-read ---------------------

namespace {

using std::chrono::milliseconds;
using Answers = X11TestClipboardOwner::Answers;

milliseconds since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
}

// Takes the clipboard with the owner and waits until the pasteboard has seen the change.
bool takeAndSee(X11TestClipboardOwner& owner, SystemPasteboard& pasteboard) {
    // The count is read before taking, so a change that is seen quickly cannot be missed.
    const qint64 before = pasteboard.changeCount();
    return owner.take() && EventLoopWait::until([&] { return pasteboard.changeCount() != before; });
}

// The same pseudo-random bytes on every run, each one the top byte of a 32-bit linear congruential
// state.
QByteArray noise(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = char(state >> 24);
    }
    return bytes;
}

} // namespace

TEST(SystemPasteboardX11Test, LargeContentsArriveWholeAndFast) {
    // The 17 extra bytes keep the size off a round number.
    const QByteArray image = noise(12 * 1024 * 1024 + 17);
    SystemPasteboard pasteboard;

    // In parts from a toolkit-like owner, and as xclip sends it.
    X11TestClipboardOwner owner(X11TestClipboardOwner::Formats{{"image/png", image}});
    ASSERT_TRUE(takeAndSee(owner, pasteboard));
    auto start = std::chrono::steady_clock::now();
    // PasteboardType::png reads the image/png format that the owner offers.
    EXPECT_EQ(pasteboard.data(PasteboardType::png), image);
    const milliseconds inParts = since(start);

    const qint64 before = pasteboard.changeCount();
    xclip({"-t", "image/tiff", "-i"}, image.left(10 * 1024 * 1024));
    ASSERT_TRUE(EventLoopWait::until([&] { return pasteboard.changeCount() != before; }));
    start = std::chrono::steady_clock::now();
    EXPECT_EQ(pasteboard.data(PasteboardType::tiff), image.left(10 * 1024 * 1024));
    const milliseconds fromXclip = since(start);

    // A wait of the owner time-out per part would take many seconds.
    EXPECT_LT(inParts, milliseconds(3000));
    EXPECT_LT(fromXclip, milliseconds(3000));
    std::cout << "12 MiB in parts: " << inParts.count()
              << " ms; 10 MiB from xclip: " << fromXclip.count() << " ms\n";
}

TEST(SystemPasteboardX11Test, AnOwnerThatDoesNotAnswerCostsOneShortStallPerChange) {
    struct Case {
        const char* name;
        Answers answers;
        milliseconds delay;
        QStringList types; // as read during the stall
        int requestsAsked; // by every read of the change together
    };
    // requestsAsked counts what the owner received: one request for the format list when the owner
    // never answers or answers it late, and two when the formats came back and one content request
    // followed. The types column is what reads during the stall see: empty unless the format list
    // arrived in time.
    const QList<Case> cases{
        {"answers nothing", Answers::nothing, {}, {}, 1},
        {"answers the formats only", Answers::formatsOnly, {}, {"text/plain", "text/rtf"}, 2},
        {"answers everything too late", Answers::everything, milliseconds(1500), {}, 1},
        {"answers its formats too late, contents at once",
         Answers::formatsLate,
         milliseconds(1500),
         {},
         1},
        {"trickles its contents out",
         Answers::trickle,
         milliseconds(400),
         {"text/plain", "text/rtf"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SystemPasteboard pasteboard;
        // A text of several parts, for the owner that trickles it out.
        const QByteArray text(4 * X11TestClipboardOwner::partSize, 'x');
        X11TestClipboardOwner owner({{"UTF8_STRING", text}, {"text/rtf", "{\\rtf1 x}"}}, c.answers,
                                    c.delay);
        ASSERT_TRUE(takeAndSee(owner, pasteboard));

        const auto readEverything = [&] {
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(pasteboard.types(), c.types);
            EXPECT_EQ(pasteboard.fileURLs(), QList<QUrl>{});
            EXPECT_EQ(pasteboard.string(), std::nullopt);
            EXPECT_EQ(pasteboard.data(PasteboardType::rtf), std::nullopt);
            EXPECT_EQ(pasteboard.data(PasteboardType::png), std::nullopt);
            return since(start);
        };
        // The first round stalls for at least the answer time-out but stays under a second, so the
        // five accessors share one stall rather than each waiting.
        const milliseconds firstReads = readEverything();
        EXPECT_GE(firstReads, X11ClipboardReader::answerTimeout);
        EXPECT_LT(firstReads, milliseconds(1000));
        // A second round must use what the first one learned and ask the owner nothing.
        const milliseconds laterReads = readEverything();
        EXPECT_LT(laterReads, milliseconds(100)) << "the owner was asked again";
        EXPECT_EQ(owner.requests(), c.requestsAsked);
        std::cout << c.name << ": " << firstReads.count() << " ms, then " << laterReads.count()
                  << " ms\n";

        // A late answer, were it to come now, must not pass for the next owner's.
        const qint64 before = pasteboard.changeCount();
        xclip({"-i"}, "the next copy");
        ASSERT_TRUE(EventLoopWait::until([&] { return pasteboard.changeCount() != before; }));
        // With a delayed owner, wait until its late answer has actually been sent before reading,
        // so that a stray answer wrongly taken as the next owner's would show up in the string.
        if (c.delay.count() > 0) {
            ASSERT_TRUE(EventLoopWait::until([&] { return owner.answers() > 0; }));
        }
        EXPECT_EQ(pasteboard.string(), QStringLiteral("the next copy"));
    }
}

// The kind of owner that answers whatever it is asked, whether it still owns the clipboard or not.
TEST(SystemPasteboardX11Test, TheCountMovesWhenAnotherOwnerTakesOverDuringARead) {
    SystemPasteboard pasteboard;
    X11TestClipboardOwner first(X11TestClipboardOwner::Formats{{"UTF8_STRING", "shown"}});
    X11TestClipboardOwner second(
        {{"UTF8_STRING", "hunter2"}, {"x-kde-passwordManagerHint", "secret"}});
    ASSERT_TRUE(takeAndSee(first, pasteboard));
    // UTF8_STRING is reported as text/plain.
    EXPECT_EQ(pasteboard.types(), QStringList{"text/plain"});
    const qint64 markerTested = pasteboard.changeCount();

    std::atomic<bool> taken = false;
    // Just before the first owner answers the content request, the second owner takes the
    // clipboard, so the read straddles the handover.
    first.setBeforeContentAnswer([&] { taken = second.take(); });
    const std::optional<QString> text = pasteboard.string();
    // The read may end as soon as the server reports the new owner, before take() returns.
    ASSERT_TRUE(EventLoopWait::until([&] { return taken.load(); }));
    // The count must have moved, which marks the read as spanning a change.
    EXPECT_NE(pasteboard.changeCount(), markerTested);
    // Whatever the read returned, it must not be the second owner's content, which carries
    // x-kde-passwordManagerHint.
    EXPECT_NE(text, QStringLiteral("hunter2"));

    // The next read sees the second owner's formats.
    EXPECT_TRUE(pasteboard.types().contains("x-kde-passwordManagerHint"));
}

TEST(SystemPasteboardX11Test, ItsOwnCopiesMoveTheCountOnceAndReadBackAtOnce) {
    SystemPasteboard pasteboard;
    const qint64 before = pasteboard.changeCount();
    PasteboardContents contents;
    contents.string = QStringLiteral("своя копия");
    contents.rtf = QByteArray("{\\rtf1 own}");
    pasteboard.write(contents);
    ASSERT_TRUE(EventLoopWait::until([&] { return pasteboard.changeCount() != before; }));
    // Time for a second change to arrive, were there one.
    const auto settled = std::chrono::steady_clock::now() + milliseconds(300);
    while (std::chrono::steady_clock::now() < settled)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(pasteboard.changeCount(), before + 1);

    // Reading back its own copy must take under 100 ms.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(pasteboard.string(), contents.string);
    EXPECT_EQ(pasteboard.data(PasteboardType::rtf), contents.rtf);
    EXPECT_LT(since(start), milliseconds(100)) << "this process waited for its own answer";
}

TEST(SystemPasteboardX11Test, ThePrimarySelectionIsWrittenWithoutTouchingTheClipboard) {
    SystemPasteboard pasteboard;
    PasteboardContents onClipboard;
    onClipboard.string = QStringLiteral("on the clipboard");
    pasteboard.write(onClipboard);
    // Waits until the clipboard write is counted, so that the count recorded next is settled.
    ASSERT_TRUE(EventLoopWait::until([&] { return pasteboard.changeCount() > 0; }));
    const qint64 before = pasteboard.changeCount();

    PasteboardContents selected;
    selected.string = QStringLiteral("для xterm");
    // This goes to PRIMARY only, and the xclip calls below read each selection separately.
    pasteboard.writePrimarySelection(selected);

    // The later -selection wins over the helper's own.
    EXPECT_EQ(QString::fromUtf8(xclip({"-selection", "primary", "-o", "-t", "UTF8_STRING"})),
              *selected.string);
    EXPECT_EQ(QString::fromUtf8(xclip({"-o", "-t", "UTF8_STRING"})), *onClipboard.string);
    // Writing the primary selection does not move the clipboard's change count.
    EXPECT_EQ(pasteboard.changeCount(), before);
}
