#pragma once

#include <QIcon>

// The small images of the settings form: from the icon theme where it has them, drawn here
// where it does not, so that no row is left without its sign.
class FormSymbols {
public:
    FormSymbols() = delete;

    // A shield: green with a check mark when paste permission is granted.
    static QIcon trustedShield();
    // A shield: orange with an exclamation mark when it is not.
    static QIcon untrustedShield();
    // A minus in a circle, for removing a list row.
    static QIcon remove();
};
