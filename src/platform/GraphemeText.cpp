#include "GraphemeText.h"

#include <QTextBoundaryFinder>

QString GraphemeText::prefix(const QString& text, qsizetype characters, qsizetype codeUnits) {
    if (characters <= 0 || codeUnits <= 0)
        return {};
    // Whether a boundary falls at a position depends on the text before it and on the code point
    // that starts there, so the text up to one whole code point past the bound settles every
    // boundary within it; the end of that window is not a boundary of the text.
    const QStringView window = QStringView(text).left(codeUnits + 2);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, window);
    qsizetype end = 0;
    for (qsizetype taken = 0; taken < characters; ++taken) {
        const qsizetype next = finder.toNextBoundary();
        if (next == -1 || next > codeUnits)
            break;
        end = next;
    }
    return end == text.size() ? text : text.left(end);
}
