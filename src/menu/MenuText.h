#pragma once

#include <QString>

// The texts the tray menu shows for entries and snippets. Lengths and cuts count user-perceived
// characters, and never split one; a bound in code units besides keeps a character heavy with
// combining marks from making a text of megabytes.
class MenuText {
public:
    MenuText() = delete;

    // The most user-perceived characters of an entry's text that its tool tip shows.
    static constexpr qsizetype toolTipLength = 1500;

    // The first `length` characters followed by "…" when the title is longer; the whole title
    // otherwise. The characters kept are also no more than GraphemeText::titleCodeUnits code
    // units. A negative length can only come from an outside edit of the settings file and cuts
    // like 0.
    static QString title(const QString& title, qint64 length);
    // At most the first toolTipLength characters (and 6000 code units), without an ellipsis.
    static QString toolTip(const QString& text);
    // The tool tip as it is shown: broken into lines no wider than toolTipLineWidth() in the tool
    // tip font, always as plain text (Qt would render a text that starts like HTML as markup).
    // Laying the lines out takes a while, so it is done for the one tip the user points at.
    static QString shownToolTip(const QString& toolTip);
    // The width in pixels of the longest line of a tool tip.
    static int toolTipLineWidth();
    // The text as a menu item's label: Qt reads "&" as a mnemonic marker and a tab as the start
    // of the shortcut column, so both are neutralised to show the text as it is.
    static QString label(const QString& text);
};
