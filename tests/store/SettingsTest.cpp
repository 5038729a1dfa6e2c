/*
 * Checks the Settings getters and setters against the JSON file at DefaultsFile::path(). Each test
 * starts with that file's folder removed; store writes raw bytes and stored reads them back, so
 * tests can plant malformed or foreign content and inspect what a call leaves. Getters must fall
 * back to fixed defaults for any value of the wrong type and reread the file on every call. An
 * unusable file is left untouched and reported on standard error once per state it is found in.
 */
#include "Settings.h"
#include "DefaultsFile.h"
#include "QtPrinting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Removing the whole folder also clears a folder left in the file's place by an earlier
        // case.
        QDir(QFileInfo(DefaultsFile::path()).absolutePath()).removeRecursively();
    }

    static void store(const QByteArray& json) {
        // The folder is made first because SetUp and some cases remove it.
        QDir().mkpath(QFileInfo(DefaultsFile::path()).absolutePath());
        QFile file(DefaultsFile::path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
    }

    static QByteArray stored() {
        QFile file(DefaultsFile::path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// What Settings::excludedApps must return whenever no usable list is stored.
const QStringList defaultExcluded = {
    "1password", "org.gnome.seahorse.Application", "org.keepassxc.KeePassXC",
    "bitwarden", "com.bitwarden.desktop",
};

} // namespace

TEST_F(SettingsTest, NothingStoredGivesTheDefaults) {
    EXPECT_EQ(Settings::historyLimit(), 100);
    EXPECT_EQ(Settings::menuTitleLength(), 60);
    EXPECT_TRUE(Settings::showImagePreviews());
    EXPECT_EQ(Settings::excludedApps(), defaultExcluded);
    // Reading the defaults must not create the file.
    EXPECT_FALSE(QFile::exists(DefaultsFile::path())) << "a read wrote the file";
}

// Integral doubles such as 250.0 and 1e3 count; 12.5, texts, booleans, null, arrays and objects
// give the default. 9007199254740993 is one above 2^53 and no double holds it, so it must be read
// as an exact integer; both qint64 limits pass and one past the maximum falls back.
TEST_F(SettingsTest, IntegersCountOnlyAsWholeNumbersWithinSixtyFourBits) {
    const struct {
        const char* json; // the stored value, or nothing for the default
        std::optional<qint64> value;
    } cases[] = {
        {"150", 150},
        {"\"150\"", std::nullopt},
        {"250.0", 250},
        {"1e3", 1000},
        {"12.5", std::nullopt},
        {"0", 0},
        {"-1", -1},
        {"9007199254740993", 9007199254740993},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"9223372036854775808", std::nullopt},
        {"1e300", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"[100]", std::nullopt},
        {"{}", std::nullopt},
    };
    const struct {
        const char* key;
        std::function<qint64()> get;
        qint64 defaultValue;
    } getters[] = {
        {"historyLimit", Settings::historyLimit, 100},
        {"menuTitleLength", Settings::menuTitleLength, 60},
    };
    // Both integer settings follow the same rules; each case overwrites the file with that one key
    // only.
    for (const auto& getter : getters) {
        for (const auto& c : cases) {
            store(QByteArray("{\"") + getter.key + "\": " + c.json + "}");
            EXPECT_EQ(getter.get(), c.value.value_or(getter.defaultValue))
                << getter.key << " = " << c.json;
        }
    }
}

// Any number equal to zero, 0.0 included, turns previews off just as false does; texts, null and
// arrays keep the default true.
TEST_F(SettingsTest, PreviewsAreOffOnlyForFalseOrZero) {
    const struct {
        const char* json;
        bool value;
    } cases[] = {
        {"false", false}, {"true", true},   {"0", false},   {"0.0", false}, {"1", true},
        {"2", true},      {"\"no\"", true}, {"null", true}, {"[]", true},
    };
    for (const auto& c : cases) {
        store(QByteArray("{\"showImagePreviews\": ") + c.json + "}");
        EXPECT_EQ(Settings::showImagePreviews(), c.value) << c.json;
    }
}

// A list is used only if every entry is a text, so one number or nested list rejects it whole in
// favour of the defaults. Order and duplicates are kept, and an empty list stays empty rather than
// restoring the defaults.
TEST_F(SettingsTest, ExcludedAppsAreAStoredListOfTextsOnly) {
    const struct {
        const char* json;
        QStringList value;
    } cases[] = {
        {"[]", {}},
        {R"(["org.a", "org.b", "org.a"])", {"org.a", "org.b", "org.a"}},
        {R"(["org.a", 1, "org.b"])", defaultExcluded},
        {R"("org.a")", defaultExcluded},
        {R"([["org.a"]])", defaultExcluded},
        {"null", defaultExcluded},
    };
    for (const auto& c : cases) {
        store(QByteArray("{\"excludedApps\": ") + c.json + "}");
        EXPECT_EQ(Settings::excludedApps(), c.value) << c.json;
    }
}

TEST_F(SettingsTest, AnUnusableFileReadsAsNothingStoredAndIsLeftAlone) {
    // An empty file, cut-off JSON, a top-level array and bytes that are not UTF-8 must all read as
    // defaults and stay byte for byte as they were.
    for (const QByteArray& content : {QByteArray(), QByteArray("{\"historyLimit\": 5"),
                                      QByteArray("[1, 2]"), QByteArray("\xff\xfe{}")}) {
        store(content);
        EXPECT_EQ(Settings::historyLimit(), 100) << content.toHex().constData();
        EXPECT_EQ(Settings::excludedApps(), defaultExcluded);
        EXPECT_EQ(stored(), content);
    }
}

TEST_F(SettingsTest, AnUnusableFileIsReportedOnceForEachStateItIsFoundIn) {
    const std::string path = DefaultsFile::path().toStdString();
    // Capture starts after the state is made, so only the three rounds of reads can write into it.
    const auto readsReporting = [](const std::function<void()>& store) {
        store();
        ::testing::internal::CaptureStderr();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Settings::historyLimit(), 100);
            EXPECT_EQ(Settings::excludedApps(), defaultExcluded);
        }
        return QString::fromStdString(::testing::internal::GetCapturedStderr());
    };
    // Cases run in order on the file the previous one left. Storing the same list again gives no
    // report because the state is unchanged; the folder case expects one report without checking
    // its wording, while a missing or mended file reports nothing.
    const struct {
        const char* name;
        std::function<void()> store;
        const char* reason; // a part of the reason given; nothing when none is expected
    } cases[] = {
        {"cut short", [] { store(R"({"historyLimit": 5)"); }, "at byte"},
        {"cut elsewhere", [] { store(R"({"historyLimit": )"); }, "at byte"},
        {"a list", [] { store("[1, 2]"); }, "not a JSON object"},
        {"the same list again", [] { store("[1, 2]"); }, nullptr},
        {"a folder in its place",
         [] {
             QFile::remove(DefaultsFile::path());
             QDir().mkpath(DefaultsFile::path());
         },
         ""},
        {"missing", [] { QDir(DefaultsFile::path()).removeRecursively(); }, nullptr},
        {"mended", [] { store(R"({"menuTitleLength": 20})"); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString said = readsReporting(c.store);
        if (!c.reason) {
            EXPECT_EQ(said, QString());
            continue;
        }
        // Six reads of one state must yield exactly one report line.
        EXPECT_EQ(said.count(u'\n'), 1) << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromStdString(path))) << said.toStdString();
        EXPECT_TRUE(said.contains(QLatin1String(c.reason))) << said.toStdString();
    }
}

TEST_F(SettingsTest, SettersWriteExactValuesAndKeepEveryOtherKey) {
    // someoneElse is a key Settings does not know; its nested value must survive every setter's
    // rewrite.
    store(R"({"someoneElse": {"kept": [1, "two"]}, "historyLimit": 5})");
    Settings::setHistoryLimit(9007199254740993);
    // The qint64 minimum must be written as is, without clamping.
    Settings::setMenuTitleLength(std::numeric_limits<qint64>::min());
    Settings::setShowImagePreviews(false);
    Settings::setExcludedApps({"org.b", "org.a", "org.b"});

    EXPECT_EQ(Settings::historyLimit(), 9007199254740993);
    EXPECT_EQ(Settings::menuTitleLength(), std::numeric_limits<qint64>::min());
    EXPECT_FALSE(Settings::showImagePreviews());
    EXPECT_EQ(Settings::excludedApps(), QStringList({"org.b", "org.a", "org.b"}));

    const QByteArray json = stored();
    // The raw text must hold the exact digits of the value above 2^53.
    EXPECT_TRUE(json.contains("9007199254740993")) << json.constData();
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    EXPECT_EQ(object.value("someoneElse").toObject().value("kept").toArray().size(), 2);
    EXPECT_TRUE(object.value("showImagePreviews").isBool());
    // An empty list is written and read back as empty, not as the defaults.
    Settings::setExcludedApps({});
    EXPECT_EQ(Settings::excludedApps(), QStringList());
}

// No value is cached: the outside edit and the removal are each seen at the very next read.
TEST_F(SettingsTest, AnOutsideEditIsSeenAtTheNextRead) {
    Settings::setHistoryLimit(300);
    EXPECT_EQ(Settings::historyLimit(), 300);
    store(R"({"historyLimit": 42})");
    EXPECT_EQ(Settings::historyLimit(), 42);
    QFile::remove(DefaultsFile::path());
    EXPECT_EQ(Settings::historyLimit(), 100);
}
