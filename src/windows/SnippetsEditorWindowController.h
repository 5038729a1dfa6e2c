#pragma once

class SnippetsEditorView;

// Owns the snippet editor window and brings it to the user. The window is built on the first
// show() and kept for the rest of the run: closing it only hides it, so it comes back as it was
// left, its size, place and selections included.
class SnippetsEditorWindowController {
public:
    static SnippetsEditorWindowController& shared();

    SnippetsEditorWindowController(const SnippetsEditorWindowController&) = delete;
    SnippetsEditorWindowController& operator=(const SnippetsEditorWindowController&) = delete;

    // Builds the window the first time, then shows it in front of every other window, focused.
    void show();
    // Null until the first show().
    SnippetsEditorView* window() const { return window_; }

private:
    SnippetsEditorWindowController() = default;

    // Never deleted: the window lives as long as the process, and a widget must not outlive
    // the application object, which goes before this instance does.
    SnippetsEditorView* window_ = nullptr;
};
