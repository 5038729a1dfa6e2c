/*
 * Drives the preferences form through its child widgets, found by object name, and checks both
 * what it shows and what it writes to the defaults file. The fixture removes that file before and
 * after each test. store writes a JSON object as a hand edit would, and stored reads it back, or
 * gives nullopt when no file exists. buildThenForgetFile builds a view from the stored settings
 * and then deletes the file, so any later write shows up as a new file. ExcludedAppsTest adds
 * desktop entries in the user's applications folder for the add, remove and display tests.
 */
#include "PreferencesView.h"

#include "AccessibilityRow.h"
#include "DefaultsFile.h"
#include "DesktopEntries.h"
#include "FakeApplicationPicker.h"
#include "FakeLoginItem.h"
#include "FakeSyntheticInput.h"
#include "QtPrinting.h"
#include "Settings.h"
#include "Stepper.h"
#include "XdgAutostartLoginItem.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

class PreferencesViewTest : public ::testing::Test {
protected:
    // With no file at the start, a test that changes nothing can expect stored() to be nullopt.
    void SetUp() override { QFile::remove(DefaultsFile::path()); }
    void TearDown() override { QFile::remove(DefaultsFile::path()); }

    // As a hand edit of the defaults file leaves them.
    static void store(const QJsonObject& settings) {
        // The defaults file's folder may not exist yet, so it is created first.
        QDir().mkpath(QFileInfo(DefaultsFile::path()).path());
        QFile file(DefaultsFile::path());
        // ASSERT_TRUE in this void helper returns from the helper only; the calling test carries
        // on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(settings).toJson());
    }
    static std::optional<QJsonObject> stored() {
        QFile file(DefaultsFile::path());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        // Bytes that do not parse as a JSON object give an empty object here, not nullopt.
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    // Built on what is stored; the file is then removed, so that any write shows.
    std::unique_ptr<PreferencesView> buildThenForgetFile() {
        // The view reads the stored settings while it is built, so the file may only be removed
        // after construction.
        auto view = std::make_unique<PreferencesView>(picker);
        QFile::remove(DefaultsFile::path());
        return view;
    }

    static Stepper* stepper(QWidget& view, const char* name) {
        return view.findChild<Stepper*>(QString::fromLatin1(name));
    }
    static QCheckBox* toggle(QWidget& view, const char* name) {
        return view.findChild<QCheckBox*>(QString::fromLatin1(name));
    }
    static QListWidget* appList(QWidget& view) {
        return view.findChild<QListWidget*>(QStringLiteral("excludedApps"));
    }
    static QLabel* identifierLabel(QListWidget& list, int row) {
        // A row with no item widget gives nullptr, which shownApps turns into the marker <no
        // label>.
        QWidget* widget = list.itemWidget(list.item(row));
        return widget ? widget->findChild<QLabel*>(QStringLiteral("identifier")) : nullptr;
    }
    static QStringList shownApps(QWidget& view) {
        QListWidget* list = appList(view);
        QStringList apps;
        for (int row = 0; row < list->count(); ++row) {
            QLabel* label = identifierLabel(*list, row);
            apps << (label ? label->text() : QStringLiteral("<no label>"));
        }
        return apps;
    }
    static void pressRemove(QWidget& view, int row) {
        QListWidget* list = appList(view);
        QWidget* widget = list->itemWidget(list->item(row));
        ASSERT_TRUE(widget);
        widget->findChild<QToolButton*>(QStringLiteral("remove"))->click();
        // The removed rows' widgets go at the next turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QStringList storedApps() {
        const std::optional<QJsonObject> object = stored();
        // No file, or no array under excludedApps, gives the marker <not stored>, so the case
        // fails visibly instead of matching an empty expected list.
        if (!object || !object->value(QStringLiteral("excludedApps")).isArray())
            return {QStringLiteral("<not stored>")};
        QStringList apps;
        // A non-string entry becomes an empty string through toString.
        for (const QJsonValue app : object->value(QStringLiteral("excludedApps")).toArray())
            apps << app.toString();
        return apps;
    }

    // The paste-row test changes the permission by calling setTrusted on this fake.
    FakeSyntheticInput input;
    // Every view in a test shares this picker, so each case queues one answer and uses it up with
    // one press.
    FakeApplicationPicker picker;
};

QJsonArray jsonList(const QStringList& texts) {
    return QJsonArray::fromStringList(texts);
}

} // namespace

TEST_F(PreferencesViewTest, ShowsTheStoredSettingsAsStoredAndWritesNothingUntilAChange) {
    const struct {
        const char* name;
        QJsonObject settings;
        QString historyLimit;
        QString titleLength;
        bool previews;
        QStringList apps;
    } cases[] = {
        {"nothing stored",
         {},
         "Лимит истории: 100",
         "Длина заголовка: 60",
         true,
         Settings::excludedApps()},
        {"outside the steppers' ranges",
         {{"historyLimit", 5},
          {"menuTitleLength", 5000},
          {"showImagePreviews", false},
          {"excludedApps", jsonList({"org.example.One", "org.example.Two"})}},
         "Лимит истории: 5",
         "Длина заголовка: 5000",
         false,
         {"org.example.One", "org.example.Two"}},
        {"beyond 32 bits and negative",
         {{"historyLimit", qint64(10'000'000'000)}, {"menuTitleLength", -40}},
         "Лимит истории: 10000000000",
         "Длина заголовка: -40",
         true,
         Settings::excludedApps()},
        {"an empty list",
         {{"excludedApps", QJsonArray()}},
         "Лимит истории: 100",
         "Длина заголовка: 60",
         true,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file first keeps a previous case's settings out of a case that stores
        // nothing.
        QFile::remove(DefaultsFile::path());
        // An empty settings object stands for nothing stored, so no file is written at all.
        if (!c.settings.isEmpty())
            store(c.settings);
        const std::optional<QJsonObject> before = stored();

        {
            // The view lives in its own block so that building, showing, closing and destroying it
            // all happen before the file is compared.
            PreferencesView view(picker);
            view.show();
            EXPECT_EQ(stepper(view, "historyLimit")->text(), c.historyLimit);
            EXPECT_EQ(stepper(view, "titleLength")->text(), c.titleLength);
            EXPECT_EQ(toggle(view, "showPreviews")->isChecked(), c.previews);
            EXPECT_EQ(shownApps(view), c.apps);
            view.close();
        }

        EXPECT_EQ(stored(), before) << "building, showing or closing the form wrote the settings";
    }
}

TEST_F(PreferencesViewTest, SteppersMoveByTenWithinTheirRangesAndStoreEveryChange) {
    enum class Press { up, down, upKey, downKey };
    const struct {
        const char* stepper;
        const char* key;
        qint64 start;
        Press press;
        std::optional<qint64> expected; // absent: no change and nothing written
    } cases[] = {
        {"historyLimit", "historyLimit", 100, Press::up, 110},
        {"historyLimit", "historyLimit", 100, Press::downKey, 90},
        {"historyLimit", "historyLimit", 990, Press::up, 1000},
        {"historyLimit", "historyLimit", 1000, Press::up, std::nullopt},
        {"historyLimit", "historyLimit", 1000, Press::upKey, std::nullopt},
        {"historyLimit", "historyLimit", 20, Press::down, 10},
        {"historyLimit", "historyLimit", 10, Press::down, std::nullopt},
        {"historyLimit", "historyLimit", 5, Press::down, std::nullopt},
        {"historyLimit", "historyLimit", 5, Press::up, 15},
        {"historyLimit", "historyLimit", 2000, Press::up, std::nullopt},
        {"historyLimit", "historyLimit", 2000, Press::down, 1000},
        {"historyLimit", "historyLimit", 105, Press::up, 115},
        {"historyLimit", "historyLimit", 995, Press::up, 1000},
        {"historyLimit", "historyLimit", 15, Press::down, 10},
        {"titleLength", "menuTitleLength", 60, Press::up, 70},
        {"titleLength", "menuTitleLength", 60, Press::upKey, 70},
        {"titleLength", "menuTitleLength", 190, Press::up, 200},
        {"titleLength", "menuTitleLength", 200, Press::up, std::nullopt},
        {"titleLength", "menuTitleLength", 30, Press::down, 20},
        {"titleLength", "menuTitleLength", 20, Press::down, std::nullopt},
        {"titleLength", "menuTitleLength", 5000, Press::down, 200},
        {"titleLength", "menuTitleLength", -40, Press::up, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.stepper << " from " << c.start << ", press " << int(c.press));
        // Only this one key is stored, so after a change the whole file must be exactly that key
        // with its new value.
        store({{c.key, c.start}});
        const std::unique_ptr<PreferencesView> view = buildThenForgetFile();
        Stepper* field = stepper(*view, c.stepper);
        switch (c.press) {
        case Press::up:
            field->findChild<QToolButton*>(QStringLiteral("stepUp"))->click();
            break;
        case Press::down:
            field->findChild<QToolButton*>(QStringLiteral("stepDown"))->click();
            break;
        case Press::upKey:
            QTest::keyClick(field, Qt::Key_Up);
            break;
        case Press::downKey:
            QTest::keyClick(field, Qt::Key_Down);
            break;
        }

        // value_or(start): a press that changes nothing leaves the stored start showing, even when
        // it lies outside the range.
        EXPECT_EQ(field->value(), c.expected.value_or(c.start));
        // The text carries a label before the number, so only its ending is compared.
        EXPECT_TRUE(field->text().endsWith(QString::number(c.expected.value_or(c.start))));
        if (c.expected)
            EXPECT_EQ(stored(), (QJsonObject{{c.key, *c.expected}}));
        else
            EXPECT_EQ(stored(), std::nullopt) << "a press that changed nothing was written";
    }
}

TEST_F(PreferencesViewTest, PreviewsToggleStoresEachFlip) {
    const std::unique_ptr<PreferencesView> view = buildThenForgetFile();
    QCheckBox* previews = toggle(*view, "showPreviews");
    ASSERT_TRUE(previews->isChecked());

    // Each click writes the flipped value at once, and Settings reports the new value right after.
    previews->click();
    EXPECT_EQ(stored(), (QJsonObject{{"showImagePreviews", false}}));
    EXPECT_FALSE(Settings::showImagePreviews());
    previews->click();
    EXPECT_EQ(stored(), (QJsonObject{{"showImagePreviews", true}}));
}

// Desktop entries as the picker would offer them, in the user's own applications folder.
class ExcludedAppsTest : public PreferencesViewTest {
protected:
    // The folder is wiped first so entries from an earlier run cannot count. The four entries give
    // a plain identifier, a subfolder, a non-ASCII name and an entry with no Name key.
    void SetUp() override {
        PreferencesViewTest::SetUp();
        applications_ = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                        QStringLiteral("/applications");
        QDir(applications_).removeRecursively();
        writeEntry(QStringLiteral("org.example.Editor.desktop"),
                   "[Desktop Entry]\nType=Application\nName=Editor\nExec=example-editor %F\n"
                   "StartupWMClass=ExampleEditor\n");
        // The add test expects a file in a subfolder to get an identifier joining folder and name
        // with a dash, vendor-tool.
        writeEntry(QStringLiteral("vendor/tool.desktop"),
                   "[Desktop Entry]\nType=Application\nName=Tool\nExec=tool\n");
        // The add test lists this name spelt with a combining accent and expects that to count as
        // already listed.
        writeEntry(QStringLiteral("café.desktop"),
                   "[Desktop Entry]\nType=Application\nName=Café\nExec=cafe\n");
        // The add test expects an entry without a Name key to give no identifier, so nothing is
        // added.
        writeEntry(QStringLiteral("nameless.desktop"),
                   "[Desktop Entry]\nType=Application\nExec=nameless\n");
    }
    void TearDown() override {
        QDir(applications_).removeRecursively();
        PreferencesViewTest::TearDown();
    }

    // The name may include a subfolder, as in vendor/tool.desktop.
    QString entry(const QString& name) const { return applications_ + u'/' + name; }

private:
    void writeEntry(const QString& name, const QByteArray& text) {
        QDir().mkpath(QFileInfo(entry(name)).path());
        QFile file(entry(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QString applications_;
};

TEST_F(ExcludedAppsTest, AddingAppendsTheChosenApplicationUnlessItIsListedOrHasNoIdentifier) {
    const QString decomposed = QStringLiteral("cafe\u0301");
    const struct {
        const char* name;
        QStringList before;
        std::optional<QString> chosen;    // a file below the applications folder
        std::optional<QStringList> after; // absent: nothing changed or written
    } cases[] = {
        {"a new application",
         {"org.example.One"},
         "org.example.Editor.desktop",
         QStringList{"org.example.One", "org.example.Editor"}},
        {"an entry in a subfolder", {}, "vendor/tool.desktop", QStringList{"vendor-tool"}},
        {"already listed",
         {"org.example.Editor", "org.example.One"},
         "org.example.Editor.desktop",
         std::nullopt},
        {"listed in another Unicode form", {decomposed}, "café.desktop", std::nullopt},
        {"no valid entry, so no identifier", {"org.example.One"}, "nameless.desktop", std::nullopt},
        {"cancelled", {"org.example.One"}, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store({{"excludedApps", jsonList(c.before)}});
        const std::unique_ptr<PreferencesView> view = buildThenForgetFile();
        // The picker gets the chosen entry's absolute path, or nullopt to act as a cancelled
        // dialog.
        picker.answer(c.chosen ? std::optional(entry(*c.chosen)) : std::nullopt);
        // Counting is relative to the current total, since the picker is shared by all cases.
        const int requests = picker.requests();

        view->findChild<QPushButton*>(QStringLiteral("addApp"))->click();

        // Each press asks the picker exactly once, even when its answer is then dropped.
        EXPECT_EQ(picker.requests(), requests + 1);
        // When after is absent, the list shown must still be the one stored before.
        EXPECT_EQ(shownApps(*view), c.after.value_or(c.before));
        if (c.after)
            EXPECT_EQ(storedApps(), *c.after);
        else
            EXPECT_EQ(stored(), std::nullopt) << "an unchanged list was written";
    }
}

// The identifier stored on adding must equal the one DesktopEntries derives for a window of class
// example-editor / ExampleEditor, which the entry's StartupWMClass names.
TEST_F(ExcludedAppsTest, AnAddedApplicationIsTheOneTheCaptureFindsForItsWindows) {
    store({{"excludedApps", QJsonArray()}});
    const std::unique_ptr<PreferencesView> view = buildThenForgetFile();
    picker.answer(entry(QStringLiteral("org.example.Editor.desktop")));
    view->findChild<QPushButton*>(QStringLiteral("addApp"))->click();

    const std::optional<QString> ofWindow =
        DesktopEntries::idForWindowClass({QStringLiteral("example-editor"), "ExampleEditor"});
    ASSERT_TRUE(ofWindow);
    EXPECT_EQ(storedApps(), QStringList{*ofWindow});
    EXPECT_EQ(Settings::excludedApps(), QStringList{*ofWindow});
}

TEST_F(ExcludedAppsTest, RemovingDropsEveryEqualEntryAndStoresTheWholeList) {
    const QString composed = QStringLiteral("org.example.caf\u00e9");
    const QString decomposed = QStringLiteral("org.example.cafe\u0301");
    const struct {
        const char* name;
        std::optional<QStringList> before; // absent: nothing stored, the default list shows
        int row;
        QStringList after;
    } cases[] = {
        {"listed twice",
         QStringList{"a.One", "b.Two", "a.One", "c.Three"},
         2,
         {"b.Two", "c.Three"}},
        {"the last of several", QStringList{"a.One", "b.Two"}, 1, {"a.One"}},
        {"in two Unicode forms", QStringList{composed, "x.Other", decomposed}, 0, {"x.Other"}},
        {"the only one", QStringList{"a.One"}, 0, {}},
        {"one of the defaults", std::nullopt, 0, Settings::excludedApps().mid(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(DefaultsFile::path());
        // With nothing stored the form shows Settings' default list, and a removal writes that
        // whole list less the removed entry.
        if (c.before)
            store({{"excludedApps", jsonList(*c.before)}});
        const std::unique_ptr<PreferencesView> view = buildThenForgetFile();

        // Removing a row drops every entry equal to it, the other Unicode form included, and
        // writes the full remaining list. Row 2 of a.One b.Two a.One c.Three leaves b.Two c.Three.
        pressRemove(*view, c.row);

        EXPECT_EQ(shownApps(*view), c.after);
        EXPECT_EQ(storedApps(), c.after);
        EXPECT_EQ(Settings::excludedApps(), c.after) << "what the clipboard watch reads";
    }
}

TEST_F(ExcludedAppsTest, IdentifiersAreShownVerbatimInAMonospaceFace) {
    // Markup, an entity and a %1 placeholder must all appear exactly as stored, so the label may
    // not render rich text or fill in arguments.
    const QStringList apps{"<b>org.example.Bold</b>", "org.example.A&amp;B", "%1.app"};
    store({{"excludedApps", jsonList(apps)}});
    PreferencesView view(picker);

    EXPECT_EQ(shownApps(view), apps);
    QLabel* label = identifierLabel(*appList(view), 0);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_TRUE(QFontInfo(label->font()).fixedPitch());
    EXPECT_EQ(appList(view)->height(), 120);
}

// After a refusal the box follows what the registration then reports. When that is the old state,
// the form also sends the opposite request: a refused enable that leaves it off gives enable then
// disable. A refused request that took effect anyway leaves the new state and sends nothing more.
TEST_F(PreferencesViewTest, LaunchAtLoginAsksForEachChangeAndFollowsARefusal) {
    const struct {
        const char* name;
        bool enabledBefore;
        std::optional<bool> refusedLeaves; // the registration after a refused request
        QStringList requests;
        bool shownAfter;
    } cases[] = {
        {"enabling", false, std::nullopt, {"enable"}, true},
        {"disabling", true, std::nullopt, {"disable"}, false},
        {"enabling refused", false, false, {"enable", "disable"}, false},
        {"enabling refused, yet registered", false, true, {"enable"}, true},
        {"disabling refused, still registered", true, true, {"disable", "enable"}, true},
        {"disabling refused, yet gone", true, false, {"disable"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeLoginItem login;
        login.setEnabled(c.enabledBefore);
        // Only the refusal for the direction the click will ask for is set: from enabled, the
        // click asks to disable.
        if (c.refusedLeaves && c.enabledBefore)
            login.refuseDisabling(*c.refusedLeaves);
        else if (c.refusedLeaves)
            login.refuseEnabling(*c.refusedLeaves);
        const std::unique_ptr<PreferencesView> view = buildThenForgetFile();
        QCheckBox* launch = toggle(*view, "launchAtLogin");
        ASSERT_EQ(launch->isChecked(), c.enabledBefore);
        ASSERT_TRUE(login.requests().isEmpty()) << "building the form changed the registration";

        launch->click();

        EXPECT_EQ(login.requests(), c.requests);
        EXPECT_EQ(launch->isChecked(), c.shownAfter);
        EXPECT_EQ(stored(), std::nullopt) << "launch at login is no stored setting";
    }
}

// A plain empty file sits where the autostart folder should be, so writing the autostart entry
// fails. The box must go back to unchecked and the blocking file must stay as it was.
TEST_F(PreferencesViewTest, LaunchAtLoginGoesBackWhenTheAutostartFolderCannotBeWritten) {
    // path() names the autostart entry, so its parent path is the autostart folder itself.
    const QString autostart = QFileInfo(XdgAutostartLoginItem::path()).path();
    QDir(autostart).removeRecursively();
    QFile blocker(autostart);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const std::unique_ptr<PreferencesView> view = buildThenForgetFile();
    QCheckBox* launch = toggle(*view, "launchAtLogin");
    ASSERT_FALSE(launch->isChecked());

    launch->click();

    EXPECT_FALSE(launch->isChecked());
    EXPECT_TRUE(QFileInfo(autostart).isFile());
    EXPECT_EQ(QFileInfo(autostart).size(), 0);
    EXPECT_EQ(stored(), std::nullopt);
    // TearDown only clears the defaults file, so the blocking file is removed here.
    QFile::remove(autostart);
}

TEST_F(PreferencesViewTest, PasteRowFollowsThePermissionWhenTheApplicationBecomesActive) {
    input.setTrusted(false);
    PreferencesView view(picker);
    auto* row = view.findChild<AccessibilityRow*>(QStringLiteral("accessibility"));
    auto* request = row->findChild<QPushButton*>();
    // Labels with no text are skipped, so only the shown status remains to compare.
    const auto texts = [&] {
        QStringList shown;
        for (QLabel* label : row->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                shown << label->text();
        return shown;
    };
    view.show();
    EXPECT_EQ(texts(), QStringList{"Автовставка отключена"});
    EXPECT_TRUE(request->isVisible());
    EXPECT_EQ(request->text(), QStringLiteral("Разрешить…"));

    // The user grants it elsewhere; only coming back to the program shows it. The platform's
    // report of that is sent here as Qt sends it.
    input.setTrusted(true);
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(texts(), QStringList{"Автовставка отключена"});
    emit qApp->applicationStateChanged(Qt::ApplicationActive);

    EXPECT_EQ(texts(), QStringList{"Автовставка разрешена"});
    EXPECT_FALSE(request->isVisible());
}
