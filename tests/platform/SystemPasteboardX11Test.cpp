#include "EventLoopWait.h"
#include "PasteboardType.h"
#include "QtPrinting.h"
#include "SystemPasteboard.h"

#include <QProcess>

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
    EXPECT_TRUE(finished && process.exitCode() == 0) << arguments.join(' ').toStdString();
    return process.readAllStandardOutput();
}

} // namespace

TEST(SystemPasteboardX11Test, ReadsWhatAnotherClientOwnsWithoutSelectionTargets) {
    struct Case {
        const char* format;
        QByteArray bytes;
    };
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
        EXPECT_FALSE(types.contains(QStringLiteral("TARGETS"))) << ::testing::PrintToString(types);
        if (c.format == QLatin1String("text/uri-list")) {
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
    EXPECT_FALSE(targets.contains("STRING")) << targets.constData();
    EXPECT_FALSE(targets.contains("text/")) << targets.constData();
}

TEST(SystemPasteboardX11Test, ThePrimarySelectionIsWrittenWithoutTouchingTheClipboard) {
    SystemPasteboard pasteboard;
    PasteboardContents onClipboard;
    onClipboard.string = QStringLiteral("on the clipboard");
    pasteboard.write(onClipboard);
    ASSERT_TRUE(EventLoopWait::until([&] { return pasteboard.changeCount() > 0; }));
    const qint64 before = pasteboard.changeCount();

    PasteboardContents selected;
    selected.string = QStringLiteral("для xterm");
    pasteboard.writePrimarySelection(selected);

    // The later -selection wins over the helper's own.
    EXPECT_EQ(QString::fromUtf8(xclip({"-selection", "primary", "-o", "-t", "UTF8_STRING"})),
              *selected.string);
    EXPECT_EQ(QString::fromUtf8(xclip({"-o", "-t", "UTF8_STRING"})), *onClipboard.string);
    EXPECT_EQ(pasteboard.changeCount(), before);
}
