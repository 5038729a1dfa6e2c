/*
 * Shows two windows of this process, leaves the later one active, then asks X11WindowActivation to
 * bring back the earlier one. It then waits until both Qt and the X server report that window
 * active.
 */
#include "X11WindowActivation.h"
#include "EventLoopWait.h"
#include "X11Display.h"
#include "X11TestWindow.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

TEST(X11WindowActivationTest, TakesTheFocusFromAnotherActiveWindow) {
    QWidget behind;
    QWidget front;
    ASSERT_TRUE(X11TestWindow::showActive(behind));
    // front is activated second, so behind is not active when activate is called.
    ASSERT_TRUE(X11TestWindow::showActive(front));

    ASSERT_TRUE(X11WindowActivation::activate(behind.winId()));

    EXPECT_TRUE(EventLoopWait::until([&] {
        return QApplication::activeWindow() == &behind &&
               X11Window::active(X11Display::current()) == behind.winId();
    }));
}
