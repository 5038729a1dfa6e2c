/*
 * Vets an address named by the network before it reaches the desktop: address filters it, and open
 * hands only what passes to the browser.
 */
#include "DownloadPage.h"

#include <QDesktopServices>

std::optional<QUrl> DownloadPage::address(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    // StrictMode rejects malformed text; a relative URL, or one with a scheme but no host such as
    // "https:foo", is refused too.
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return std::nullopt;
    if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
        return std::nullopt;
    return url;
}

void DownloadPage::open(const QString& text) {
    if (const std::optional<QUrl> url = address(text))
        QDesktopServices::openUrl(*url);
}
