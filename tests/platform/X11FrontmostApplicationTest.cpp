/*
 * Checks X11FrontmostApplication against windows of this process on a live X display. Each case
 * names a QWidget as another application would, makes it the active window through X11TestWindow,
 * and then compares the reported id. The rows give the order of sources: the GTK application id,
 * then the KDE desktop file, then an installed desktop entry whose StartupWMClass equals the
 * window class, then the bare class. The last two tests check that the answer goes away once no
 * window of the program is active.
 */
#include "X11FrontmostApplication.h"
#include "EventLoopWait.h"
#include "QtPrinting.h"
#include "X11TestWindow.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

TEST(X11FrontmostApplicationTest, NamesTheActiveWindowsApplication) {
    // An installed entry for windows of the class "FixtureApp" ($XDG_DATA_HOME is the test's own).
    const QString applications =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/applications";
    // mkpath creates the applications folder when the test's fresh data home lacks it, so the open
    // below can succeed.
    QDir().mkpath(applications);
    QFile entry(applications + "/org.example.Fixture.desktop");
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Fixture\nStartupWMClass=FixtureApp\n");
    entry.close();

    struct Case {
        const char* gtkApplicationID;
        const char* kdeDesktopFile;
        const char* className;
        QString expected;
    };
    // Each row drops the strongest source of the row above, so the expected value shows which
    // source wins. In the third row only the class "FixtureApp" is left, and it resolves through
    // the entry's StartupWMClass to the entry's file name without ".desktop".
    const QList<Case> cases{
        {"org.example.Gtk", "org.example.Kde", "FixtureApp", "org.example.Gtk"},
        {nullptr, "org.example.Kde", "FixtureApp", "org.example.Kde"},
        {nullptr, nullptr, "FixtureApp", "org.example.Fixture"},
        {nullptr, nullptr, "Unlisted-App", "Unlisted-App"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        QWidget window;
        X11TestWindow::setWindowClass(window, "instance", c.className);
        if (c.gtkApplicationID)
            X11TestWindow::setUtf8Property(window, "_GTK_APPLICATION_ID", c.gtkApplicationID);
        if (c.kdeDesktopFile)
            X11TestWindow::setUtf8Property(window, "_KDE_NET_WM_DESKTOP_FILE", c.kdeDesktopFile);
        // This is an assert because the query would otherwise read whichever window happens to be
        // active.
        ASSERT_TRUE(X11TestWindow::showActive(window));

        EXPECT_EQ(X11FrontmostApplication().bundleID(), c.expected);
    }
}

TEST(X11FrontmostApplicationTest, IsAbsentWithoutAnActiveWindow) {
    QWidget window;
    ASSERT_TRUE(X11TestWindow::showActive(window));
    ASSERT_TRUE(X11FrontmostApplication().bundleID().has_value());

    window.hide();
    // The window manager hides the window asynchronously, so this polls the event loop instead of
    // reading once.
    EXPECT_TRUE(EventLoopWait::until([] { return !X11FrontmostApplication().bundleID(); }));
}

TEST(X11FrontmostApplicationTest, IsThisProgramWhileOneOfItsWindowsIsActive) {
    QWidget first;
    QWidget second;
    ASSERT_TRUE(X11TestWindow::showActive(first));
    EXPECT_TRUE(X11FrontmostApplication().isThisProgram());
    // Any of its windows, not only the first it made.
    ASSERT_TRUE(X11TestWindow::showActive(second));
    EXPECT_TRUE(X11FrontmostApplication().isThisProgram());

    first.hide();
    second.hide();
    EXPECT_TRUE(EventLoopWait::until([] { return !X11FrontmostApplication().isThisProgram(); }));
}
