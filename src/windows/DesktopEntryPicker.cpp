/*
 * Runs a modal file dialog limited to existing .desktop files and returns the first chosen path,
 * or nothing on cancel.
 */
#include "DesktopEntryPicker.h"

#include <QFileDialog>

DesktopEntryPicker::DesktopEntryPicker(QString startFolder) : startFolder_(std::move(startFolder)) {
}

std::optional<QString> DesktopEntryPicker::chooseDesktopEntry(QWidget* parent) {
    QFileDialog dialog(parent, QString(), startFolder_);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("*.desktop"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    // Guards against an accepted dialog that still reports no file.
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.first();
}
