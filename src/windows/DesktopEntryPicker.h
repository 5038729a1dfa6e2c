#pragma once

#include "ApplicationPicker.h"

// A modal open-file dialog over desktop entry files, opening in the folder of the system's
// installed applications. While it runs, the clipboard watch waits like for any modal dialog.
class DesktopEntryPicker : public ApplicationPicker {
public:
    explicit DesktopEntryPicker(QString startFolder = QStringLiteral("/usr/share/applications"));

    std::optional<QString> chooseDesktopEntry(QWidget* parent) override;

private:
    QString startFolder_;
};
