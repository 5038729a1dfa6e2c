#pragma once

#include <QString>

// The clipboard formats the program reads by name.
struct PasteboardType {
    static inline const QString rtf = QStringLiteral("text/rtf");
    static inline const QString png = QStringLiteral("image/png");
    static inline const QString tiff = QStringLiteral("image/tiff");
};
