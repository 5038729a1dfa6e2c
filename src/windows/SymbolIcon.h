#pragma once

#include <QIcon>

// The small pictures of the snippet editor's buttons and empty panes: the icon theme's, or one
// drawn in the text colour where the theme has none, so that no button is left blank.
class SymbolIcon {
public:
    enum class Symbol { plus, minus, newFolder, scissors };

    SymbolIcon() = delete;

    static QIcon icon(Symbol symbol);
    static QIcon drawn(Symbol symbol);
    // The theme's name for the symbol.
    static QString themeName(Symbol symbol);
};
