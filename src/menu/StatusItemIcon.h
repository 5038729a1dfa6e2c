#pragma once

#include <QIcon>

// The picture of the tray icon: the theme's clipboard icon, or the glyph "⧉" (two joined
// squares) where the theme has none.
class StatusItemIcon {
public:
    StatusItemIcon() = delete;

    static QIcon icon();
    // The glyph is drawn as shapes: few installed fonts carry U+29C9, and a missing glyph would
    // leave an empty box in the tray.
    static QIcon glyph();
};
