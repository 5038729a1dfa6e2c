#include "PasteService.h"

#include "ClipItem.h"
#include "Pasteboard.h"
#include "PasteboardContents.h"
#include "Snippet.h"
#include "SyntheticInput.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>

using namespace std::chrono_literals;

void PasteService::paste(const ClipItem& item, bool plainText) {
    PasteboardContents contents;
    switch (item.kind) {
    case ClipKind::text:
        contents.string = item.text.value_or(QString());
        if (!plainText)
            contents.rtf = item.rtf;
        break;
    case ClipKind::image:
        contents.png = item.data;
        break;
    case ClipKind::file: {
        // Each line is one path, taken whole: a name may begin or end with spaces.
        const QStringList paths = item.text.value_or(QString()).split(u'\n', Qt::SkipEmptyParts);
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        contents.fileURLs = urls;
        if (plainText)
            contents.string = item.text.value_or(QString());
        break;
    }
    }
    writeAndPaste(contents);
}

void PasteService::paste(const Snippet& snippet) {
    PasteboardContents contents;
    contents.string = snippet.content;
    writeAndPaste(contents);
}

// On X11 there is no permission to ask for: synthetic input works exactly when the display offers
// XTest, and no settings pane could grant it otherwise. The callers show the state themselves.
void PasteService::requestAccessibility() {
}

void PasteService::writeAndPaste(const PasteboardContents& contents) {
    Pasteboard::shared().write(contents);
    // Trust is checked now, not when the keystroke fires; without it the entry simply waits on
    // the clipboard for the user to paste by hand.
    if (SyntheticInput::shared().isTrusted())
        QTimer::singleShot(300ms, QCoreApplication::instance(),
                           [contents] { postCommandV(contents); });
}

// The window is asked when the keystroke goes out, so that the key suits the window that gets it.
void PasteService::postCommandV(const PasteboardContents& contents) {
    SyntheticInput& input = SyntheticInput::shared();
    const PasteKeystroke keystroke = input.activeWindowPasteKeystroke();
    if (keystroke == PasteKeystroke::shiftInsertFromPrimary)
        Pasteboard::shared().writePrimarySelection(contents);
    input.postPasteKeystroke(keystroke);
}
