// The program's quit: what was typed just before the window closed is on disk by the time the
// event loop has ended, before anything is torn down.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>
#include <memory>

#include "app_state/app_state.h"
#include "fresh_home.h"
#include "main/app_scope.h"
#include "main/startup.h"
#include "screens/screens.h"
#include "store/store.h"
#include "support/faulty_file_layer.h"
#include "support/temp_dir.h"

namespace kestrova {
namespace {

using testing::FaultyFileLayer;
using testing::readAll;

// A fresh home for the start-up's fixed data folder, and a store whose writes the test holds.
class QuitTest : public ::testing::Test, public testing::FreshHome {
  protected:
    void SetUp() override { setOpenedStoresFileLayer(io); }
    void TearDown() override {
        setOpenedStoresFileLayer(nullptr);
        io->releaseWrites();
        root.reset();
        engine.reset();
    }

    std::shared_ptr<FaultyFileLayer> io = std::make_shared<FaultyFileLayer>();
    std::unique_ptr<QQmlEngine> engine = std::make_unique<QQmlEngine>();
    std::unique_ptr<QQuickItem> root;
};

TEST_F(QuitTest, ASaveStillOnItsWayIsOnDiskWhenTheProgramsEventLoopEnds) {
    root.reset(startApplication(*engine, screens::home));
    ASSERT_TRUE(root);
    auto* scope = root->property("scope").value<AppScope*>();
    ASSERT_TRUE(scope);

    io->holdWrites();
    auto typed = std::make_unique<Project>();
    typed->name = "Typed just before quitting";
    const QString document =
        scope->state().store().location() + "/data/project_" + typed->id + ".json";
    scope->state().addProject(std::move(typed));

    // The window closes; the disk lets the held write through only once the quit is under way.
    QTimer::singleShot(0, [this] {
        QCoreApplication::quit();
        QMetaObject::invokeMethod(
            qApp, [this] { io->releaseWrites(); }, Qt::QueuedConnection);
    });
    QCoreApplication::exec();

    ASSERT_TRUE(QFile::exists(document)) << "the save was still held when the loop ended";
    EXPECT_TRUE(readAll(document).contains("Typed just before quitting"));
}

}  // namespace
}  // namespace kestrova
