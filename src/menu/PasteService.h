#pragma once

struct ClipItem;
struct PasteboardContents;
struct Snippet;

// Puts a history entry or a snippet back on the clipboard, replacing everything on it, and, when
// synthetic input reaches other applications, pastes it into the active window 0.3 s later.
class PasteService {
public:
    PasteService() = delete;

    // plainText leaves out the rich text of a text entry and adds the paths as text to a file
    // entry.
    static void paste(const ClipItem& item, bool plainText);
    static void paste(const Snippet& snippet);
    static void requestAccessibility();

private:
    static void writeAndPaste(const PasteboardContents& contents);
    static void postCommandV(const PasteboardContents& contents);
};
