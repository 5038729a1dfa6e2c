#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The download page a manifest names. The manifest comes from the network, so only a web
// address is ever handed to the desktop: a file path, a custom scheme or a program must not be
// opened just because a reply named it.
class DownloadPage {
public:
    DownloadPage() = delete;

    // The address when the text is an absolute http or https URL with a host; absent otherwise.
    static std::optional<QUrl> address(const QString& text);
    // Opens the address in the user's browser; anything else opens nothing and says nothing.
    static void open(const QString& text);
};
