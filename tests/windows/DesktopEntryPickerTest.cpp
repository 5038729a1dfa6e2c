/*
 * Drives DesktopEntryPicker's file dialog from a zero-time timer that fires once the dialog's
 * modal loop runs, checking that it opens modally in the given folder with a *.desktop filter,
 * returns the selected file on accept and nothing on reject.
 */
#include "DesktopEntryPicker.h"

#include "QtPrinting.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the picker, letting the user's part act on the dialog once it is open.
std::optional<QString> pick(DesktopEntryPicker& picker,
                            const std::function<void(QFileDialog&)>& user) {
    bool modal = false;
    // Fires inside the picker's blocking event loop; if no modal file dialog is active then, the
    // user's part never runs and modal stays false.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // While it is open the clipboard watch skips its polls: it asks for exactly this.
        modal = dialog != nullptr;
        if (dialog)
            user(*dialog);
    });
    std::optional<QString> chosen = picker.chooseDesktopEntry(nullptr);
    EXPECT_TRUE(modal) << "the picker was not a modal dialog";
    return chosen;
}

} // namespace

TEST(DesktopEntryPickerTest, OpensModallyInTheStartFolderAndGivesTheChosenEntry) {
    QTemporaryDir applications;
    const QString entry = applications.filePath(QStringLiteral("org.example.Editor.desktop"));
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    DesktopEntryPicker picker(applications.path());

    QString folder;
    QStringList filters;
    const std::optional<QString> chosen = pick(picker, [&](QFileDialog& dialog) {
        folder = dialog.directory().absolutePath();
        filters = dialog.nameFilters();
        dialog.selectFile(entry);
        // QFileDialog's accept is protected; calling it through QDialog still reaches the file
        // dialog's override by virtual dispatch.
        static_cast<QDialog&>(dialog).accept();
    });

    EXPECT_EQ(folder, QDir(applications.path()).absolutePath());
    EXPECT_EQ(filters, QStringList{"*.desktop"});
    EXPECT_EQ(chosen, entry);
}

TEST(DesktopEntryPickerTest, CancellingGivesNothing) {
    DesktopEntryPicker picker;
    EXPECT_EQ(pick(picker, [](QFileDialog& dialog) { dialog.reject(); }), std::nullopt);
}
