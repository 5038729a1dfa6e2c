/*
 * Tests the login item that writes an XDG autostart desktop entry. Enabling writes an entry whose
 * Exec line runs this test program, and disabling removes it. An entry marked Hidden=true counts
 * as off and is replaced by enabling. A plain file sitting where the autostart folder belongs
 * makes enabling fail. The fixture clears the autostart folder, or a file in its place, before and
 * after each test. It reads the Exec line back from the written file, and a separate table checks
 * how execLine quotes and escapes paths.
 */
#include "XdgAutostartLoginItem.h"
#include "QtPrinting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

class XdgAutostartLoginItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both removals are needed. removeRecursively clears the folder, and QFile::remove deletes
        // the plain file that the blocker test leaves where the folder belongs.
        QDir(autostart()).removeRecursively();
        QFile::remove(autostart());
    }
    void TearDown() override { SetUp(); }

    static QString autostart() {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QStringLiteral("/autostart");
    }
    static void writeEntry(const QByteArray& text) {
        QDir().mkpath(autostart());
        QFile file(XdgAutostartLoginItem::path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Gives an empty string when the entry can't be opened or holds no Exec= line. mid(5) drops
    // the five characters of "Exec=".
    static QString execOfEntry() {
        QFile file(XdgAutostartLoginItem::path());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        for (const QByteArray& line : file.readAll().split('\n'))
            if (line.startsWith("Exec="))
                return QString::fromUtf8(line.mid(5));
        return {};
    }

    XdgAutostartLoginItem item;
};

} // namespace

TEST_F(XdgAutostartLoginItemTest, EnablingWritesAnEntryThatRunsThisProgramAndDisablingRemovesIt) {
    EXPECT_EQ(XdgAutostartLoginItem::path(), autostart() + QStringLiteral("/korvela.desktop"));
    ASSERT_FALSE(item.isEnabled());

    ASSERT_TRUE(item.enable());
    EXPECT_TRUE(item.isEnabled());
    EXPECT_EQ(execOfEntry(), QCoreApplication::applicationFilePath());
    EXPECT_TRUE(QFileInfo(QCoreApplication::applicationFilePath()).isAbsolute());

    ASSERT_TRUE(item.disable());
    EXPECT_FALSE(item.isEnabled());
    EXPECT_FALSE(QFileInfo::exists(XdgAutostartLoginItem::path()));
    EXPECT_TRUE(item.disable()) << "nothing left to remove is no failure";
}

TEST_F(XdgAutostartLoginItemTest, AnEntrySwitchedOffIsNotEnabledAndEnablingReplacesIt) {
    // The file exists but carries Hidden=true, which isEnabled must treat as switched off.
    writeEntry("[Desktop Entry]\nType=Application\nName=Korvela\nExec=/old/korvela\nHidden=true\n");
    EXPECT_FALSE(item.isEnabled());

    ASSERT_TRUE(item.enable());
    EXPECT_TRUE(item.isEnabled());
    EXPECT_EQ(execOfEntry(), QCoreApplication::applicationFilePath());
}

TEST_F(XdgAutostartLoginItemTest, AnAutostartFolderThatCannotBeMadeFailsTheEnabling) {
    // A file where the folder should be: nothing can be written below it.
    QFile blocker(autostart());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    EXPECT_FALSE(item.enable());
    EXPECT_FALSE(item.isEnabled());
    EXPECT_TRUE(QFileInfo(autostart()).isFile());
}

TEST_F(XdgAutostartLoginItemTest, ExecLineRunsExactlyTheGivenProgram) {
    const struct {
        QString program;
        QString exec;
    } cases[] = {
        {"/usr/bin/korvela", "/usr/bin/korvela"},
        {"/opt/my apps/korvela", R"("/opt/my apps/korvela")"},
        // Inside quotes \ " ` $ take a backslash; then every backslash of the value is doubled.
        {R"(/tmp/a"b`c$d\e/korvela)", R"("/tmp/a\\"b\\`c\\$d\\\\e/korvela")"},
        {"/tmp/100%/korvela", R"("/tmp/100%%/korvela")"},
        {"/tmp/line\nbreak", R"("/tmp/line\nbreak")"},
        {"/home/пользователь/korvela", "/home/пользователь/korvela"},
    };
    // Per the table, a path with a space comes back wrapped in double quotes, and '%' is doubled
    // to '%%'. A newline stays as it is inside the quotes. A path with no special characters,
    // Cyrillic letters included, stays bare.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        EXPECT_EQ(XdgAutostartLoginItem::execLine(c.program), c.exec);
    }
}
