#pragma once

#include "ChildProcess.h"

#include <QString>

#include <memory>

class TestDesktop;

// A small editor window on the test desktop that receives pastes: it keeps its whole text in a
// file, rewritten at every change. Its application identity is set per test.
class PasteTarget {
public:
    struct Identity {
        QString wmClass;       // WM_CLASS class (and instance)
        QString applicationID; // _GTK_APPLICATION_ID; none when empty
    };

    PasteTarget(const TestDesktop& desktop, const QString& workFolder, const Identity& identity);

    // Starts it and waits for its window; false when no window came.
    bool open();
    unsigned long window() const { return window_; }
    QString text() const;

private:
    const TestDesktop& desktop_;
    QString textPath_;
    std::unique_ptr<ChildProcess> process_;
    unsigned long window_ = 0;
};
