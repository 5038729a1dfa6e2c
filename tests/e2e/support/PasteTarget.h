#pragma once

#include "ChildProcess.h"

#include <QString>
#include <QStringList>

#include <memory>

class TestDesktop;

// A window on the test desktop that receives pastes and keeps everything it received in a file:
// either a small editor whose application identity is set per test, or a real terminal emulator
// whose shell copies what is typed or pasted into it.
class PasteTarget {
public:
    struct Identity {
        QString wmClass;       // WM_CLASS class (and instance)
        QString applicationID; // _GTK_APPLICATION_ID; none when empty
    };
    struct Terminal {
        QString program; // a terminal emulator that takes "-e command arguments…"
    };

    PasteTarget(const TestDesktop& desktop, const QString& workFolder, const Identity& identity);
    PasteTarget(const TestDesktop& desktop, const QString& workFolder, const Terminal& terminal);

    // Starts it and waits for its window; false when no window came.
    bool open();
    unsigned long window() const { return window_; }
    QString text() const;

private:
    PasteTarget(const TestDesktop& desktop, const QString& workFolder, const QString& name,
                const QString& program, const QStringList& arguments);

    const TestDesktop& desktop_;
    QString textPath_;
    std::unique_ptr<ChildProcess> process_;
    unsigned long window_ = 0;
};
