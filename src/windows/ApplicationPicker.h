#pragma once

#include <QString>

#include <optional>

class QWidget;

// Asks the user to choose an installed application's desktop entry file.
class ApplicationPicker {
public:
    virtual ~ApplicationPicker() = default;

    // The chosen file's path; absent when the user cancels. Returns only once the choice is made.
    virtual std::optional<QString> chooseDesktopEntry(QWidget* parent) = 0;
};
