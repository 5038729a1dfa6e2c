/*
 * Runs UpdateAlertPresenter::run with a timer that waits for the modal message box, records what
 * it shows and answers it by key or button, while OpenedURLs catches any address handed to the
 * desktop. The tests check the title, texts, buttons, default button and modality of each alert,
 * that only the download answer of a newer-version alert opens its address, and that network text
 * is shown as plain text.
 */
#include "UpdateAlertPresenter.h"

#include "OpenedURLs.h"
#include "QtPrinting.h"
#include "UpdateAlert.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// What the alert showed while it was open.
struct ShownAlert {
    QString title;
    QString text;
    QString informativeText;
    Qt::TextFormat format = Qt::AutoText;
    QStringList buttons;
    // Empty when the box has no default button.
    QString defaultButton;
    // True only for application-modal boxes; a window-modal box counts as false.
    bool modal = false;
};

using Answer = std::function<void(QMessageBox*)>;

Answer press(Qt::Key key) {
    // The key goes to the box itself, so Return triggers its default button and Escape its escape
    // button.
    return [key](QMessageBox* box) { QTest::keyClick(box, key); };
}

Answer click(const QString& buttonText) {
    return [buttonText](QMessageBox* box) {
        for (QAbstractButton* button : box->buttons()) {
            // Every button with that text is clicked; with no match nothing happens and the stuck
            // timer closes the alert.
            if (button->text() == buttonText)
                button->click();
        }
    };
}

// Runs the alert and, once it is up, records it and answers it the way a user would. Absent when
// no alert came up.
std::optional<ShownAlert> runAndAnswer(const UpdateAlert& alert, const Answer& answer) {
    std::optional<ShownAlert> shown;
    QTimer poll;
    // run blocks in the box's own event loop, and this timer keeps firing inside it every 10 ms
    // until a box is visible.
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Stopped before answering, so one box is recorded and answered once.
        poll.stop();
        shown = ShownAlert{box->windowTitle(),
                           box->text(),
                           box->informativeText(),
                           box->textFormat(),
                           {},
                           box->defaultButton() ? box->defaultButton()->text() : QString(),
                           box->windowModality() == Qt::ApplicationModal};
        for (const QAbstractButton* button : box->buttons())
            shown->buttons.append(button->text());
        answer(box);
    });
    poll.start();
    // An answer that did not close the alert would leave it running; nothing else stops it then.
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] {
        if (QWidget* alertLeftOpen = QApplication::activeModalWidget())
            alertLeftOpen->close();
    });
    // After 5 s whatever modal window is still up is closed, so run returns instead of hanging.
    stuck.start(5000);
    UpdateAlertPresenter::run(alert);
    // Still empty when no visible QMessageBox became the active modal widget in that time.
    return shown;
}

const UpdateAlert newer{QStringLiteral("Доступна версия 2.0"),
                        QStringLiteral("У вас установлена 1.0.0. Скачать обновление?"),
                        QStringLiteral("https://korvela.example/get/2.0")};
const UpdateAlert upToDate{QStringLiteral("У вас последняя версия"),
                           QStringLiteral("Korvela 1.0.0 — новее ничего нет."), std::nullopt};

TEST(UpdateAlertPresenterTest, NewerVersionAlertOffersTheDownloadAsItsDefault) {
    OpenedURLs opened;
    // Return picks the default button, so the one expected URL shows that it is the download.
    const auto shown = runAndAnswer(newer, press(Qt::Key_Return));
    ASSERT_TRUE(shown) << "no alert came up";
    EXPECT_EQ(shown->title, QStringLiteral("Korvela"));
    EXPECT_EQ(shown->text, newer.messageText);
    EXPECT_EQ(shown->informativeText, newer.informativeText);
    EXPECT_EQ(shown->buttons, QStringList({QStringLiteral("Скачать"), QStringLiteral("Позже")}));
    EXPECT_EQ(shown->defaultButton, QStringLiteral("Скачать"));
    // The clipboard poll skips its ticks while a modal window is up.
    EXPECT_TRUE(shown->modal);
    EXPECT_EQ(opened.urls, QList<QUrl>({QUrl(QStringLiteral("https://korvela.example/get/2.0"))}));
}

TEST(UpdateAlertPresenterTest, LaterOrEscapeOpensNothing) {
    // A fresh OpenedURLs for each answer keeps one run's addresses out of the next.
    for (const Answer& answer : {click(QStringLiteral("Позже")), press(Qt::Key_Escape)}) {
        OpenedURLs opened;
        ASSERT_TRUE(runAndAnswer(newer, answer));
        EXPECT_TRUE(opened.urls.isEmpty());
    }
}

TEST(UpdateAlertPresenterTest, DownloadOfAnAddressThatIsNoWebPageOpensNothing) {
    for (const char* url : {"file:///usr/bin/xterm", "javascript:alert(1)", ""}) {
        OpenedURLs opened;
        UpdateAlert alert = newer;
        alert.downloadURL = QString::fromUtf8(url);
        // Return still takes the download button; for every address here, the empty one included,
        // nothing may open.
        ASSERT_TRUE(runAndAnswer(alert, press(Qt::Key_Return))) << url;
        EXPECT_TRUE(opened.urls.isEmpty()) << url;
    }
}

TEST(UpdateAlertPresenterTest, UpToDateAndFailureAlertsHaveOnlyTheStandardButton) {
    const UpdateAlert failure{
        QStringLiteral("Не удалось проверить обновления"),
        QStringLiteral("Проверьте подключение к интернету и попробуйте ещё раз."), std::nullopt};
    for (const UpdateAlert& alert : {upToDate, failure}) {
        OpenedURLs opened;
        const auto shown = runAndAnswer(alert, press(Qt::Key_Return));
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->text, alert.messageText);
        EXPECT_EQ(shown->informativeText, alert.informativeText);
        EXPECT_EQ(shown->buttons, QStringList({QStringLiteral("OK")}));
        EXPECT_TRUE(shown->modal);
        EXPECT_TRUE(opened.urls.isEmpty());
    }
}

TEST(UpdateAlertPresenterTest, VersionFromTheNetworkIsShownAsPlainText) {
    UpdateAlert alert = newer;
    // Markup in the message must come back verbatim with PlainText format, so the image tag is
    // never rendered.
    alert.messageText = QStringLiteral("Доступна версия <img src=\"/etc/korvela.png\"><b>2</b>");
    const auto shown = runAndAnswer(alert, press(Qt::Key_Escape));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, alert.messageText);
    EXPECT_EQ(shown->format, Qt::PlainText);
}

} // namespace
