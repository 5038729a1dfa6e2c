#include "PreferencesWindowController.h"

#include "DefaultsFile.h"
#include "FakeSyntheticInput.h"
#include "QtPrinting.h"
#include "Stepper.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

// The window is the process's one and only: this is the one test that opens it.
TEST(PreferencesWindowControllerTest, BuildsTheWindowOnceAndKeepsItAcrossClosing) {
    const FakeSyntheticInput input;
    QFile::remove(DefaultsFile::path());
    PreferencesWindowController& controller = PreferencesWindowController::shared();
    ASSERT_EQ(controller.window(), nullptr) << "built before anything asked for it";

    controller.show();
    QWidget* window = controller.window();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Korvela — Настройки"));
    EXPECT_EQ(window->size(), QSize(460, 560));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the size is fixed";
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    // Centred before the window manager has put a frame round it: off by half a frame at most.
    const QPoint offCentre = window->frameGeometry().center() -
                             QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE(std::abs(offCentre.x()), 16);
    EXPECT_LE(std::abs(offCentre.y()), 16);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    // The user changes a value and moves the window, then closes it.
    window->findChild<Stepper*>(QStringLiteral("historyLimit"))
        ->findChild<QToolButton*>(QStringLiteral("stepUp"))
        ->click();
    window->move(40, 50);
    const QPoint placed = window->pos();
    window->close();
    EXPECT_FALSE(window->isVisible());
    QFile::remove(DefaultsFile::path());

    for (int opening = 0; opening < 2; ++opening) {
        controller.show();
        EXPECT_EQ(controller.window(), window) << "built again";
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->pos(), placed) << "centred again";
        EXPECT_EQ(window->findChild<Stepper*>(QStringLiteral("historyLimit"))->value(), 110);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    window->close();
    EXPECT_FALSE(QFileInfo::exists(DefaultsFile::path())) << "showing or closing wrote settings";
}
