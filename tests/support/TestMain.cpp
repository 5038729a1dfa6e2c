/*
 * Isolates the home folders before GoogleTest and the QApplication start, exiting with 2 when that
 * fails.
 */
#include "TemporaryHome.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const TemporaryHome home;
    if (!home.isValid())
        return 2;
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
