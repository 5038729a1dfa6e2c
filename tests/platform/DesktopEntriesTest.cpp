/*
 * Tests how DesktopEntries turns .desktop files into entry IDs and matches X11 window classes to
 * them. The fixture points XDG_DATA_HOME and XDG_DATA_DIRS at a temporary directory and restores
 * them afterwards, so lookups see only the files each test installs. install() writes a file there
 * and returns its path. The cases cover validity rules, IDs of nested files, the order in which
 * window-class fields are matched, precedence between folders, and finding new files after an
 * earlier lookup.
 */
#include "DesktopEntries.h"
#include "QtPrinting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A minimal valid application entry: keys adds lines after Name, and an empty keys still leaves a
// valid entry.
QByteArray application(const QByteArray& keys) {
    return "[Desktop Entry]\nType=Application\nName=Some Application\n" + keys;
}

// Applications folders of its own: the user's ($XDG_DATA_HOME) and two system ones
// ($XDG_DATA_DIRS), each tried in that order.
class DesktopEntriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        // Saved before changing them, so that TearDown can put back what the rest of the test run
        // sees.
        savedDataHome_ = qgetenv("XDG_DATA_HOME");
        savedDataDirs_ = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_HOME", QFile::encodeName(root_.filePath("home")));
        // Colon-separated with first before second, the order that decides which folder wins for a
        // shared ID.
        qputenv("XDG_DATA_DIRS",
                QFile::encodeName(root_.filePath("first") + ':' + root_.filePath("second")));
    }
    void TearDown() override {
        qputenv("XDG_DATA_HOME", savedDataHome_);
        qputenv("XDG_DATA_DIRS", savedDataDirs_);
    }

    // Writes a file below <root>/<area>, where area is "home", "first", "second" (whose
    // applications folders are searched) or anything else.
    QString path(const QString& area, const QString& relativePath) const {
        return root_.filePath(area + u'/' + relativePath);
    }
    // Creates missing parent folders first. A failed open is recorded, but the test goes on, and
    // the path is returned either way.
    QString install(const QString& area, const QString& relativePath, const QByteArray& contents) {
        const QString path = this->path(area, relativePath);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }

private:
    // QTemporaryDir removes the directory and its contents when the fixture is destroyed, so files
    // do not carry over between tests.
    QTemporaryDir root_;
    QByteArray savedDataHome_;
    QByteArray savedDataDirs_;
};

TEST_F(DesktopEntriesTest, SearchesTheUserFolderThenEachDataFolder) {
    EXPECT_EQ(DesktopEntries::applicationFolders(),
              (QStringList{path("home", "applications"), path("first", "applications"),
                           path("second", "applications")}));
}

TEST_F(DesktopEntriesTest, EntryIDOfAFileIsItsNameWhenItIsAValidApplicationEntry) {
    struct Case {
        const char* file;
        QByteArray contents;
        std::optional<QString> id;
    };
    // The ID is the file name without .desktop. Entries hidden from menus or lacking Exec still
    // count. These all give nothing: a Link type, only a localized Name, Hidden=true, a first
    // group other than Desktop Entry, keys before any group, a Type only in an action group, an
    // empty file, or another extension.
    const QList<Case> cases{
        {"editor.desktop", application("Exec=editor %F\n"), "editor"},
        {"org.example.Viewer.desktop",
         "# a comment first\n\n[Desktop Entry]\nName=Viewer\nType=Application\n",
         "org.example.Viewer"},
        {"no-exec.desktop", application("DBusActivatable=true\n"), "no-exec"},
        {"hidden-from-menus.desktop", application("NoDisplay=true\n"), "hidden-from-menus"},
        {"link.desktop", "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.org\n", {}},
        {"nameless.desktop", "[Desktop Entry]\nType=Application\nName[ru]=Редактор\nExec=x\n", {}},
        {"deleted.desktop", application("Hidden=true\n"), {}},
        {"other-group-first.desktop", "[Other]\nA=b\n" + application(""), {}},
        {"keys-before-group.desktop", "Type=Application\n" + application(""), {}},
        {"type-in-action.desktop",
         "[Desktop Entry]\nName=X\n[Desktop Action new]\nType=Application\n",
         {}},
        {"empty.desktop", "", {}},
        {"not-an-entry.txt", application(""), {}},
    };
    for (const Case& c : cases) {
        // Installed outside the searched folders, so the ID comes from the bare file name with no
        // folder prefix.
        const QString path = install("elsewhere", QString::fromLatin1(c.file), c.contents);
        EXPECT_EQ(DesktopEntries::entryID(path), c.id) << c.file;
    }
    EXPECT_EQ(DesktopEntries::entryID(path("elsewhere", "missing.desktop")), std::nullopt);
}

TEST_F(DesktopEntriesTest, AWindowAndItsEntryFileYieldTheSameID) {
    // Below a searched applications folder, the subfolder becomes part of the ID, joined by a
    // dash: kde4/okular.desktop gives kde4-okular, while the same file elsewhere gives plain
    // okular.
    const QString nested =
        install("first", "applications/kde4/okular.desktop", application("Exec=okular %U\n"));
    const QString outside = install("elsewhere", "okular.desktop", application("Exec=okular %U\n"));

    EXPECT_EQ(DesktopEntries::entryID(nested), "kde4-okular");
    EXPECT_EQ(DesktopEntries::idForWindowClass({"okular", "okular"}), "kde4-okular");
    EXPECT_EQ(DesktopEntries::entryID(outside), "okular");
}

TEST_F(DesktopEntriesTest, MatchesAWindowClassByStartupWMClassThenIDThenExecWithoutCase) {
    install("first", "applications/org.example.Browser.desktop",
            application("StartupWMClass=ExampleBrowser\nExec=/usr/bin/browser %u\n"));
    install("first", "applications/aaa-launcher.desktop", application("Exec=example-browser\n"));
    install("first", "applications/gedit.desktop", application("Exec=gedit %U\n"));
    install("first", "applications/frob.desktop",
            application("Exec=\"/opt/My Tools/bin/frobnicator\" --new-window\n"));
    install("first", "applications/plain.desktop", application("Exec=plain-editor\\s%F\n"));

    struct Case {
        X11WindowClass windowClass;
        std::optional<QString> id;
    };
    // StartupWMClass matches the class name without case and beats an Exec match, even from
    // aaa-launcher, which sorts first. Next, the ID matches the instance without case. Then the
    // program in Exec is matched, taken from its path with quotes removed and with \s read as a
    // space, so plain-editor finds plain. An empty class matches nothing.
    const QList<Case> cases{
        {{"example-browser", "ExampleBrowser"}, "org.example.Browser"},
        {{"navigator", "EXAMPLEBROWSER"}, "org.example.Browser"},
        {{"org.example.browser", "Unknown"}, "org.example.Browser"},
        {{"example-browser", "Unknown"}, "aaa-launcher"},
        {{"gedit", "Gedit"}, "gedit"},
        {{"unknown", "GEDIT"}, "gedit"},
        {{"frobnicator", "Frobnicator"}, "frob"},
        {{"plain-editor", "Plain-editor"}, "plain"},
        {{"nothing", "Nothing"}, {}},
        {{"", ""}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopEntries::idForWindowClass(c.windowClass), c.id)
            << c.windowClass.instance.toStdString() << " / "
            << c.windowClass.className.toStdString();
}

TEST_F(DesktopEntriesTest, EarlierFoldersWinAndHideLaterEntriesOfTheSameID) {
    // home comes before first, so its tool entry wins and first's entry with
    // StartupWMClass=Replaced is never seen; a Hidden entry in home likewise hides first's masked
    // entry.
    install("home", "applications/tool.desktop", application("StartupWMClass=Tool\n"));
    install("first", "applications/tool.desktop", application("StartupWMClass=Replaced\n"));
    install("home", "applications/masked.desktop", application("Hidden=true\n"));
    install("first", "applications/masked.desktop", application("StartupWMClass=Masked\n"));
    // zed and alpha are different IDs sharing a class: zed wins because its folder comes earlier,
    // although alpha sorts first.
    install("first", "applications/zed.desktop", application("StartupWMClass=Shared\n"));
    install("second", "applications/alpha.desktop", application("StartupWMClass=Shared\n"));

    EXPECT_EQ(DesktopEntries::idForWindowClass({"tool", "Tool"}), "tool");
    EXPECT_EQ(DesktopEntries::idForWindowClass({"replaced", "Replaced"}), std::nullopt);
    EXPECT_EQ(DesktopEntries::idForWindowClass({"x", "Masked"}), std::nullopt);
    EXPECT_EQ(DesktopEntries::idForWindowClass({"x", "Shared"}), "zed");
}

TEST_F(DesktopEntriesTest, SeesEntriesInstalledSinceTheLastLookup) {
    install("first", "applications/early.desktop", application(""));
    // A lookup that finds nothing must not leave a stale answer: the entry installed next, in a
    // subfolder, is found at once.
    EXPECT_EQ(DesktopEntries::idForWindowClass({"late", "Late"}), std::nullopt);

    install("second", "applications/sub/late.desktop", application("StartupWMClass=Late\n"));
    EXPECT_EQ(DesktopEntries::idForWindowClass({"late", "Late"}), "sub-late");
}

} // namespace
