// Two laptops, one job, kept in step by Syncthing: two real instances on 127.0.0.1, each with
// its own data folder. The office changes the job while the laptop's program runs; then both
// fill in different structures apart, the sync keeps the second version as a conflict copy,
// and merging it at the office leaves both with one job holding all the work.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTest>
#include <map>

#include "app_state/app_state.h"
#include "app_state/debug_log.h"
#include "app_state/job_merge.h"
#include "cli_runner.h"
#include "models/futures.h"
#include "support/printers.h"
#include "support/temp_dir.h"
#include "syncthing_node.h"
#include "templates/templates.h"

namespace kestrova {
namespace {

using namespace std::chrono_literals;
using testing::runCli;
using testing::SyncthingNode;
using testing::TempDir;
using testing::waitUntil;

const QString kFolder = QStringLiteral("kestrova");

// What a data folder holds that the sync carries: documents and photos, by name.
std::map<QString, QByteArray> contents(const QString& root) {
    std::map<QString, QByteArray> out;
    for (const char* sub : {"data", "photos"}) {
        QDir dir(root + "/" + sub);
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
            if (name.endsWith(".tmp")) continue;
            QFile file(dir.filePath(name));
            if (file.open(QIODevice::ReadOnly)) out[QString(sub) + "/" + name] = file.readAll();
        }
    }
    return out;
}

// A short run of the program at the office: its state on the folder, the work, its writes.
void atOffice(const QString& data, const std::function<void(AppState&)>& work) {
    auto store = std::make_shared<FileStore>(data);
    auto state = AppState::load(store, builtInTemplates(), FolderUse::write);
    work(*state);
    await(store->whenIdle());
}

// Fills in a crack on the structure with a photo of it, the way the screens do.
void fillIn(AppState& state, Project& job, Structure& structure, double width) {
    const TestTemplate* cracking = state.templates().value("cracking", nullptr);
    ASSERT_NE(cracking, nullptr);
    TestRecord& record = state.newRecord(job, structure, *cracking);
    record.values()["width"] = width;
    await(state.addPhoto(job, structure, "jpeg of " + structure.name.toUtf8(), std::nullopt,
                         record.id));
}

TEST(Syncthing, TwoLaptopsFillInOneJobApartAndAMergeBringsTheirWorkTogether) {
    if (SyncthingNode::program().isEmpty())
        GTEST_SKIP() << "Syncthing is not installed (scripts/install-deps installs it): the sync "
                        "of two data folders through it is not tested here";
    const QDeadlineTimer deadline(120s);
    TempDir officeHome, laptopHome, officeData, laptopData;
    debugLog::setFile(laptopData.file("kestrova.log"));
    SyncthingNode office("office", officeHome.path());
    SyncthingNode laptop("laptop", laptopHome.path());
    ASSERT_TRUE(office.ok() && laptop.ok()) << "syncthing generate failed";
    ASSERT_TRUE(office.share(kFolder, officeData.path(), laptop));
    ASSERT_TRUE(laptop.share(kFolder, laptopData.path(), office));
    ASSERT_TRUE(office.start(deadline)) << office.logTail().toStdString();
    ASSERT_TRUE(laptop.start(deadline)) << laptop.logTail().toStdString();
    const auto logs = [&] { return (office.logTail() + "\n" + laptop.logTail()).toStdString(); };
    ASSERT_TRUE(waitUntil(deadline, [&] { return office.connectedTo(laptop); })) << logs();

    // The laptop runs the program: its state follows its data folder.
    auto laptopStore = std::make_shared<FileStore>(laptopData.path());
    auto onLaptop = AppState::load(laptopStore, builtInTemplates(), FolderUse::follow);
    // Both folders hold the same and both instances are done, twice a moment apart.
    const auto inStep = [&](const std::function<bool()>& also) {
        const auto once = [&] {
            await(laptopStore->whenIdle());
            return office.inStep(kFolder, laptop) && laptop.inStep(kFolder, office) &&
                   contents(officeData.path()) == contents(laptopData.path()) && also();
        };
        return waitUntil(deadline, [&] { return once() && (QTest::qWait(700), once()); });
    };

    // A job made at the office shows up on the laptop, and so does a change of it.
    QString jobId;
    atOffice(officeData.path(), [&](AppState& state) {
        auto job = std::make_unique<Project>();
        job->name = "Pump base";
        job->plan = {"cracking"};
        jobId = job->id;
        Area& area = job->areas.append(Area{});
        area.name = "Area 1";
        Project& added = *job;
        await(state.addProject(std::move(job)));
        state.addStructure(added, added.areas[0], "P1", "Concrete pedestal");
        state.addStructure(added, added.areas[0], "P2", "Concrete pedestal");
    });
    ASSERT_TRUE(office.scan(kFolder));
    ASSERT_TRUE(waitUntil(deadline, [&] {
        const Project* job = onLaptop->projectById(jobId);
        return job && job->structures().size() == 2;
    })) << logs();
    atOffice(officeData.path(), [&](AppState& state) {
        Project& job = *state.projectById(jobId);
        job.client = "Acme Ltd";
        await(state.saveProject(job));
    });
    ASSERT_TRUE(office.scan(kFolder));
    ASSERT_TRUE(waitUntil(deadline, [&] {
        return onLaptop->projectById(jobId)->client == "Acme Ltd";
    })) << logs();
    ASSERT_TRUE(inStep([] { return true; })) << logs();

    // Out of range of each other, the office fills in P1 and the laptop P2.
    ASSERT_TRUE(office.setPaused(kFolder, true));
    ASSERT_TRUE(laptop.setPaused(kFolder, true));
    atOffice(officeData.path(), [&](AppState& state) {
        Project& job = *state.projectById(jobId);
        fillIn(state, job, *job.structures()[0], 0.3);
    });
    {
        Project& job = *onLaptop->projectById(jobId);
        fillIn(*onLaptop, job, *job.structures()[1], 0.7);
        await(laptopStore->whenIdle());
    }
    ASSERT_TRUE(office.setPaused(kFolder, false));
    ASSERT_TRUE(laptop.setPaused(kFolder, false));
    ASSERT_TRUE(office.scan(kFolder) && laptop.scan(kFolder));

    // The sync keeps one version as the job and the other beside it; the laptop's program
    // takes that in as a conflict copy, on both sides under the same id.
    ASSERT_TRUE(inStep([&] { return conflictCopies(*onLaptop).size() == 1; })) << logs();
    const auto listed = runCli(officeData.path(), {"conflicts"});
    ASSERT_EQ(listed.status, 0) << listed.err.toStdString();
    const QStringList fields = listed.out.trimmed().split('\t');
    ASSERT_EQ(fields.size(), 3) << listed.out.toStdString();
    const QString copyId = fields[0];
    EXPECT_EQ(fields[1], jobId);
    EXPECT_EQ(fields[2], "Pump base (conflict copy)");
    EXPECT_EQ(conflictCopies(*onLaptop)[0].copy->id, copyId);

    // Merged at the office; the merge syncs back to the laptop while its program runs.
    const auto merged = runCli(officeData.path(), {"merge", copyId});
    ASSERT_EQ(merged.status, 0) << merged.out.toStdString() << merged.err.toStdString();
    EXPECT_EQ(merged.out.trimmed(), jobId);
    ASSERT_TRUE(office.scan(kFolder));
    ASSERT_TRUE(inStep([&] { return onLaptop->projects().size() == 1; })) << logs();

    // Both end with the one job, both structures' work and photos in it, and no copy.
    const auto checkJob = [&](const AppState& state, const QString& root) {
        ASSERT_EQ(state.projects().size(), 1u);
        const Project* job = state.projectById(jobId);
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(job->client, "Acme Ltd");
        const auto structures = job->structures();
        ASSERT_EQ(structures.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            const Structure& s = *structures[i];
            ASSERT_EQ(s.records.size(), 1u) << s.name.toStdString();
            EXPECT_EQ(s.records[0].values().value("width", 0.0), i == 0 ? 0.3 : 0.7);
            ASSERT_EQ(s.photos.size(), 1u);
            EXPECT_EQ(s.photos[0].recordId, s.records[0].id);
            EXPECT_TRUE(QFile::exists(root + "/photos/" + *s.photos[0].fileId + ".jpg"));
        }
    };
    {
        SCOPED_TRACE("laptop, running");
        checkJob(*onLaptop, laptopData.path());
    }
    {
        SCOPED_TRACE("office");
        auto store = std::make_shared<FileStore>(officeData.path());
        checkJob(*AppState::load(store, builtInTemplates(), FolderUse::read), officeData.path());
    }
    for (const TempDir* data : {&officeData, &laptopData}) {
        const auto conflicts = runCli(data->path(), {"conflicts"});
        EXPECT_EQ(conflicts.status, 0);
        EXPECT_EQ(conflicts.out, "");
        EXPECT_EQ(QDir(data->path() + "/data").entryList({"project_*"}, QDir::Files).size(), 1);
    }
    onLaptop.reset();
    debugLog::setFile({});
}

}  // namespace
}  // namespace kestrova
