#pragma once

#include "LoginItem.h"

#include <QString>

// Launch at login as freedesktop.org session managers know it: an entry "korvela.desktop" in the
// user's autostart folder ($XDG_CONFIG_HOME/autostart) that runs this very program file.
class XdgAutostartLoginItem : public LoginItem {
public:
    // Enabled while the entry exists and does not say Hidden=true (how a user or a desktop's
    // settings switch an autostart entry off without removing it).
    bool isEnabled() const override;
    // Writes the entry whole, replacing one that was switched off.
    bool enable() override;
    bool disable() override;

    static QString path();
    // The Exec value that runs exactly this program file, whatever characters its path holds.
    static QString execLine(const QString& program);
};
