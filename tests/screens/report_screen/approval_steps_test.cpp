// Approval at its steps, without a screen: the report being built, the report being stored,
// the approved copy being saved. Whether the approval is stopped there, the job is changed
// there or the program quits there, the job stays a draft in memory and on disk with nothing
// under the approved report's id; and only one approval of a job runs at a time.
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "demo/demo.h"
#include "models/futures.h"
#include "report_pdf/approval.h"
#include "store/store.h"
#include "store/store_io.h"
#include "support/forwarding_file_layer.h"
#include "support/temp_dir.h"
#include "templates/templates.h"

namespace kestrova {
namespace {

// The machine's file system, with one write held on its way to the disk: the first write of
// a file whose path holds the text asked for waits there, and the store's work after it waits
// behind it, until released.
class HoldingLayer final : public testing::ForwardingFileLayer {
  public:
    void holdWriteOf(const QString& pathPart) {
        std::lock_guard lock(mutex_);
        held_ = pathPart;
        reached_ = false;
    }
    // Whether the write held has come.
    bool reached() const {
        std::lock_guard lock(mutex_);
        return reached_;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            held_.clear();
        }
        released_.notify_all();
    }

    void writeFileDurably(const QString& path, const QByteArray& bytes) override {
        {
            std::unique_lock lock(mutex_);
            if (!held_.isEmpty() && path.contains(held_)) {
                reached_ = true;
                released_.wait(lock, [this] { return held_.isEmpty(); });
            }
        }
        real_->writeFileDurably(path, bytes);
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable released_;
    QString held_;
    bool reached_ = false;
};

class ApprovalStepsTest : public ::testing::Test {
  protected:
    ApprovalStepsTest() { open(); }
    ~ApprovalStepsTest() override {
        io->release();
        quit();
    }

    void open() {
        store = std::make_shared<FileStore>(dir.path(), io);
        state = AppState::load(store, builtInTemplates(), FolderUse::write);
    }
    // As the program ends: the state goes, then the store, which finishes what it was asked.
    void quit() {
        state.reset();
        store.reset();
    }
    Project& add(Project project) {
        auto owned = std::make_unique<Project>(std::move(project));
        Project& added = *owned;
        await(state->addProject(std::move(owned)));
        return added;
    }
    // The files of the photos folder under the approved report's id, temporary ones included.
    QStringList reportFiles(const QString& fileId) const {
        return QDir(dir.file("photos")).entryList({fileId + "*"}, QDir::Files | QDir::Hidden);
    }
    // The job as its document on disk holds it.
    Project stored(const QString& id) const {
        return projectFromDocument(testing::readAll(store->docPath("project_" + id)).toStdString());
    }
    static Approval signOff() {
        return {"Ann Lee", "CPEng", "Ann Lee", DateTime::fromFields(2025, 3, 5, 10, 30)};
    }

    testing::TempDir dir;
    std::shared_ptr<HoldingLayer> io = std::make_shared<HoldingLayer>();
    std::shared_ptr<FileStore> store;
    std::unique_ptr<AppState> state;
};

enum class Step { building, storing, saving };
enum class Act { stop, change, quit };

TEST_F(ApprovalStepsTest, StoppedChangedOrQuitAtAnyStepLeavesADraftAndNoReportFile) {
    const char* const stepNames[] = {"building", "storing", "saving"};
    const char* const actNames[] = {"stopped", "changed", "quit"};
    for (Step step : {Step::building, Step::storing, Step::saving}) {
        for (Act act : {Act::stop, Act::change, Act::quit}) {
            SCOPED_TRACE(std::string(actNames[int(act)]) + " while " + stepNames[int(step)]);
            Project& job = add(exampleProject());
            const QString id = job.id;
            const QString fileId = lockedFileId(job);

            // The writes stop at the step's own write: the report's file, or the job's
            // approved document.
            if (step == Step::storing) io->holdWriteOf(fileId);
            if (step == Step::saving) io->holdWriteOf("project_" + id);
            QFuture<void> approval = approveReport(*state, job, signOff());
            ASSERT_TRUE(state->approving(id));
            if (step != Step::building) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return io->reached(); }, 60000));
            }

            if (act == Act::quit) {
                state.reset();
                io->release();
                quit();
                open();
                const Project* reopened = state->projectById(id);
                ASSERT_TRUE(reopened);
                EXPECT_EQ(reopened->status, ProjectStatus::draft);
                EXPECT_FALSE(reopened->approval);
                EXPECT_EQ(reportFiles(fileId), QStringList());
                continue;
            }
            if (act == Act::stop) stopApproval(*state, id);
            if (act == Act::change) job.name = "Changed meanwhile";
            io->release();
            try {
                await(approval);
                ADD_FAILURE() << "the approval went through";
            } catch (const ApprovalStopped& error) {
                EXPECT_EQ(act, Act::stop) << error.what();
            } catch (const ApprovalError& error) {
                EXPECT_EQ(act, Act::change);
                EXPECT_STREQ(error.what(),
                             "the job was changed while its report was made; approve it again "
                             "to include the change");
            }
            await(store->whenIdle());

            EXPECT_FALSE(state->approving(id));
            EXPECT_EQ(job.status, ProjectStatus::draft);
            EXPECT_FALSE(job.approval);
            const Project onDisk = stored(id);
            EXPECT_EQ(onDisk.status, ProjectStatus::draft);
            EXPECT_FALSE(onDisk.approval);
            // A change made meanwhile is on disk as well.
            EXPECT_EQ(onDisk.name, job.name);
            EXPECT_EQ(reportFiles(fileId), QStringList());
        }
    }
}

TEST_F(ApprovalStepsTest, ASecondApprovalOfTheJobFailsWhileTheFirstRuns) {
    Project& job = add(exampleProject());
    const QString id = job.id;
    // What a screen opened meanwhile would hear: each change of the job, and whether it was
    // being approved then.
    std::vector<bool> heard;
    QObject::connect(state.get(), &AppState::changed, [&](const StateChange& change) {
        if (change.projectId == id) heard.push_back(state->approving(id));
    });

    QFuture<void> first = approveReport(*state, job, signOff());
    Approval other = signOff();
    other.signature = "Someone else";
    QFuture<void> second = approveReport(*state, job, other);
    ASSERT_TRUE(second.isFinished());
    EXPECT_THROW(second.waitForFinished(), ApprovalError);
    EXPECT_TRUE(state->approving(id));
    EXPECT_EQ(job.status, ProjectStatus::draft);

    await(first);
    await(store->whenIdle());
    EXPECT_FALSE(state->approving(id));
    ASSERT_TRUE(job.locked());
    EXPECT_EQ(job.approval, signOff());
    EXPECT_EQ(stored(id).approval, signOff());
    ASSERT_FALSE(heard.empty());
    EXPECT_TRUE(heard.front());
    EXPECT_FALSE(heard.back());
    EXPECT_EQ(reportFiles(lockedFileId(job)), QStringList{lockedFileId(job) + ".jpg"});
}

}  // namespace
}  // namespace kestrova
