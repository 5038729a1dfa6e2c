/*
 * Compares texts under canonical equivalence, trying exact equality before normalizing both to
 * NFC.
 */
#include "CanonicalText.h"

bool CanonicalText::equal(const QString& a, const QString& b) {
    return a == b || canonical(a) == canonical(b);
}

QString CanonicalText::canonical(const QString& text) {
    return text.normalized(QString::NormalizationForm_C);
}
