#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGui/qguiapplication_platform.h>

#include <chrono>
#include <memory>
#include <optional>

// The CLIPBOARD selection as other X clients offer it, read over an X connection of our own.
// Qt's reads wait up to 5 s for an owner inside a nested event loop; here a read waits only for
// the owner's answer, with a short deadline, and runs none of the program's events meanwhile.
//
// A change is one owner's hold on the clipboard: it begins whenever a client takes the clipboard
// (also the same client again) and ends when another does or the owner goes away. XFixes reports
// each one, so nothing has to be asked of the owner to notice it.
//
// Main thread only: it swaps the process's Xlib error handler for a moment while it asks X for
// the names an owner listed.
class X11ClipboardReader {
public:
    // How long an owner may stay silent before its change counts as unanswered. Well under the
    // second a user notices, far over what a live owner needs on a busy desktop.
    static constexpr std::chrono::milliseconds answerTimeout{500};
    // How long all the reads of one change may wait for its owner together, so that an owner
    // that trickles its answer out holds the program up no longer than a silent one.
    static constexpr std::chrono::milliseconds changeAllowance{900};

    // A connection to the display Qt runs on; nullptr when there is none or it lacks XFixes.
    // Owners that are windows of Qt's own connection are reported by ownedByThisProcess().
    static std::unique_ptr<X11ClipboardReader> open();
    ~X11ClipboardReader();
    X11ClipboardReader(const X11ClipboardReader&) = delete;
    X11ClipboardReader& operator=(const X11ClipboardReader&) = delete;

    // Moves once for every change; also while a read waits, so that a caller can tell that what
    // it read came from one owner.
    qint64 changeCount();
    // Whether the clipboard is held by this process's own Qt connection, which cannot answer
    // while its thread waits here.
    bool ownedByThisProcess();

    // The owner's targets by name, with "text/plain" standing for the X text targets it can read.
    // Absent when the owner did not answer or refused.
    std::optional<QStringList> formats();
    // The bytes of one offered format, large ones included. Absent when not offered, refused or
    // not answered.
    std::optional<QByteArray> read(const QString& format);
    // The owner's text, from the best text target it offers.
    std::optional<QString> text();

private:
    struct Connection;
    struct Transfer;

    explicit X11ClipboardReader(std::unique_ptr<Connection> connection);
    Transfer transfer(const char* target);
    std::optional<QStringList> targets();

    std::unique_ptr<Connection> x_;
    // Per change: the targets, asked once, and whether the owner left a request unanswered; such
    // a change is asked nothing more.
    qint64 targetsChange_ = -1;
    std::optional<QStringList> targets_;
    qint64 unansweredChange_ = -1;
    qint64 allowanceChange_ = -1;
    std::chrono::steady_clock::time_point allowanceEnd_;
};
