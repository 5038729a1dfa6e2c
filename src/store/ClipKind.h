#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// What a history entry holds. Stored as its text ("text", "image", "file") in the clip table.
class ClipKind {
public:
    enum Value { text, image, file };

    constexpr ClipKind(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    // Only an exact, case-sensitive stored text names a kind.
    static std::optional<ClipKind> fromStoredText(QStringView stored);
    QString storedText() const;

private:
    Value value_;
};
