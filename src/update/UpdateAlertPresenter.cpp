#include "UpdateAlertPresenter.h"

#include "DownloadPage.h"
#include "UpdateAlert.h"

#include <QMessageBox>
#include <QPushButton>

void UpdateAlertPresenter::run(const UpdateAlert& alert) {
    QMessageBox box;
    box.setWindowTitle(QStringLiteral("Korvela"));
    box.setText(alert.messageText);
    box.setInformativeText(alert.informativeText);
    // The version in the texts comes from the network: shown as written, never read as markup.
    box.setTextFormat(Qt::PlainText);
    QPushButton* download = nullptr;
    if (alert.downloadURL) {
        download = box.addButton(QStringLiteral("Скачать"), QMessageBox::AcceptRole);
        box.addButton(QStringLiteral("Позже"), QMessageBox::RejectRole);
        box.setDefaultButton(download);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    // The program has no window of its own in front: without this the alert could open behind
    // the application the user is working in.
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    box.raise();
    box.activateWindow();
    box.exec();
    if (download && box.clickedButton() == download)
        DownloadPage::open(*alert.downloadURL);
}
