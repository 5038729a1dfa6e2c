#pragma once

#include <QIcon>

// The small pictures of the windows' buttons, rows and empty panes: the icon theme's, or one drawn
// here where the theme has none, so that no button or row is left without its sign.
class SymbolIcon {
public:
    enum class Symbol {
        plus,
        minus,
        newFolder,
        scissors,
        // A minus in a circle, for removing a list row.
        removeRow,
        // A shield: green with a check mark when paste permission is granted.
        trustedShield,
        // A shield: orange with an exclamation mark when it is not.
        untrustedShield,
    };

    SymbolIcon() = delete;

    static QIcon icon(Symbol symbol);

private:
    // The theme's name for the symbol.
    static QString themeName(Symbol symbol);
    static QIcon drawn(Symbol symbol);
};
