// The test main of the user interface tests: a graphical application, offscreen.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "support/crash_report.h"

int main(int argc, char** argv) {
    kestrova::testing::reportCrashes();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
