/*
 * Maps each kind to and from its stored text; fromStoredText tests every kind's storedText in
 * turn, so the two directions cannot disagree.
 */
#include "ClipKind.h"

std::optional<ClipKind> ClipKind::fromStoredText(QStringView stored) {
    for (const Value value : {text, image, file}) {
        if (stored == ClipKind(value).storedText())
            return ClipKind(value);
    }
    return std::nullopt;
}

QString ClipKind::storedText() const {
    switch (value_) {
    case text:
        return QStringLiteral("text");
    case image:
        return QStringLiteral("image");
    case file:
        return QStringLiteral("file");
    }
    return {};
}
