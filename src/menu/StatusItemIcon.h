#pragma once

#include <QIcon>

// The picture of the tray icon: the theme's clipboard icon, or the program's own icon where the
// theme has none.
class StatusItemIcon {
public:
    StatusItemIcon() = delete;

    static QIcon icon();
    // The program's own icon, the one installed for launchers, compiled into the program.
    static QIcon own();
};
