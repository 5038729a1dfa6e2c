/*
 * Registers itself for each listed scheme through the slot named "open" and unregisters them on
 * destruction; a scheme missing from the list is not caught.
 */
#include "OpenedURLs.h"

#include <QDesktopServices>

namespace {

constexpr const char* schemes[] = {"https", "http",   "file",   "javascript",
                                   "ftp",   "mailto", "korvela"};

} // namespace

OpenedURLs::OpenedURLs() {
    for (const char* scheme : schemes)
        QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
}

OpenedURLs::~OpenedURLs() {
    for (const char* scheme : schemes)
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void OpenedURLs::open(const QUrl& url) {
    urls.append(url);
}
