/*
 * Returns SystemPasteboard as the real clipboard, created on the first call.
 */
#include "Pasteboard.h"

#include "SystemPasteboard.h"

Pasteboard& Pasteboard::system() {
    static SystemPasteboard clipboard;
    return clipboard;
}
