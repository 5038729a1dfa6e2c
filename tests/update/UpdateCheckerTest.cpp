/*
 * Checks that currentVersion returns the text of KORVELA_PROJECT_VERSION.
 */
#include "UpdateChecker.h"

#include "QtPrinting.h"

#include <gtest/gtest.h>

TEST(UpdateCheckerTest, CurrentVersionIsTheProjectVersionOfTheBuild) {
    EXPECT_EQ(UpdateChecker::currentVersion(), QStringLiteral(KORVELA_PROJECT_VERSION));
}
