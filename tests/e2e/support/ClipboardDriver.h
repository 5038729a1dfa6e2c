#pragma once

#include "ChildProcess.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

class TestDesktop;

// Copies as other applications make them, and reads of the clipboard as they would paste it.
// Every copy returns once its owner holds the CLIPBOARD selection; each owner stays until another
// copy replaces it.
class ClipboardDriver {
public:
    using Formats = std::vector<std::pair<QString, QByteArray>>;

    ClipboardDriver(const TestDesktop& desktop, const QString& workFolder);

    bool copyText(const QString& text);
    // One format only, as xclip offers it.
    bool copyAs(const QString& type, const QByteArray& bytes);
    // Several formats at once, such as a text with its password-manager hint. The owner's
    // options make it answer late or never (see e2e_clipboard_owner).
    bool copyFormats(const Formats& formats, const QStringList& ownerOptions = {});
    // Several X targets (UTF8_STRING for a text) from an owner that answers the list of its
    // formats late and every content at once.
    bool copyFormatsListedLate(const Formats& targets, std::chrono::milliseconds late);

    QByteArray read(const QString& type) const;
    QString text() const;
    // The formats the current owner offers.
    QStringList targets() const;

private:
    QString writeFile(const QByteArray& bytes);
    // TYPE=FILE for each format, its bytes written to the file.
    QStringList ownerArguments(const Formats& formats);
    bool takeOwnership(const QString& program, const QStringList& arguments);

    const TestDesktop& desktop_;
    QString folder_;
    int files_ = 0;
    std::vector<std::unique_ptr<ChildProcess>> owners_;
};
