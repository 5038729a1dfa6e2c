#pragma once

#include <QStringList>
#include <QTemporaryDir>

// An icon theme holding exactly the named icons, current while this object lives, so that tests
// see the same icons whatever the machine has installed.
class TestIconTheme {
public:
    explicit TestIconTheme(const QStringList& iconNames);
    ~TestIconTheme();
    TestIconTheme(const TestIconTheme&) = delete;
    TestIconTheme& operator=(const TestIconTheme&) = delete;

private:
    QTemporaryDir folder_;
    QString previousName_;
    QStringList previousSearchPaths_;
};
