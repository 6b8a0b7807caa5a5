#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app_state/futures.h"
#include "support/crash_report.h"

int main(int argc, char** argv) {
    kestrova::testing::reportCrashes();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    kestrova::endWorkerThreads();
    return status;
}
