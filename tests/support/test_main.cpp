/*
 * Runs every test with crash reporting armed first and a Qt core application alive throughout.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/crash_report.h"

int main(int argc, char** argv) {
    kestrova::testing::reportCrashes();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
