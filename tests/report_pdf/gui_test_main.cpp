/*
 * Runs the GUI report tests under a QGuiApplication on the offscreen platform, unless
 * QT_QPA_PLATFORM is already set.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "support/crash_report.h"

int main(int argc, char** argv) {
    kestrova::testing::reportCrashes();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
