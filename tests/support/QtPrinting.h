/*
 * GoogleTest uses these PrintTo overloads to show the compared Qt values and test parameters in
 * failure messages.
 */
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QRect>
#include <QString>

#include <ostream>

// Readable failure messages and test parameters for the Qt values the tests compare.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Hex keeps binary data printable: the bytes "AB" print as bytes "4142".
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << "bytes \"" << bytes.toHex().toStdString() << '"';
}

inline void PrintTo(const QDateTime& time, std::ostream* out) {
    *out << time.toString(Qt::ISODateWithMs).toStdString();
}

inline void PrintTo(const QPoint& point, std::ostream* out) {
    *out << '(' << point.x() << ", " << point.y() << ')';
}

inline void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << "×" << size.height();
}

// QRect(10, 20, 30, 40) prints as 30×40 at (10, 20).
inline void PrintTo(const QRect& rect, std::ostream* out) {
    PrintTo(rect.size(), out);
    *out << " at ";
    PrintTo(rect.topLeft(), out);
}
