// The compare-and-merge screen in the assembled program, through the accessibility tree, on a
// conflict copy made as the program makes one (a syncing tool keeping this machine's version of
// a job beside the other's): the differences listed, "Merge" waiting for every choice, the
// merged job holding both sides' work with the copy gone; leaving without merging; and what
// stops a merge said to the user.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>

#include "app_state/job_merge.h"
#include "models/futures.h"
#include "models/project.h"
#include "screens/merge_screen/merge_screen.h"
#include "screens/screens.h"
#include "window_fixture.h"

namespace kestrova {
namespace {

using testing::readAll;
using testing::writeAll;

class MergeWindowTest : public testing::ScreenWindow {
  protected:
    // One area with P1 and P2, a crack entry on P1. This machine then changes the client and
    // the crack entry and adds P3; the other machine changes both otherwise and adds a crack
    // entry on P2. The other's version arrives over the job's document, and this machine's is
    // kept as the conflict copy.
    void makeConflictCopy() {
        Project base;
        base.name = "Pump base";
        base.client = "Acme";
        Area& area = base.areas.append(Area{});
        area.name = "Area 1";
        for (const char* name : {"P1", "P2"}) area.structures.append(Structure{}).name = name;
        TestRecord& crack = area.structures[0].records.append(TestRecord{});
        crack.templateId = "cracking";
        crack.label = "Crack 1";
        crack.values() = Json::parse(R"({"width":0.3})");
        Project& job = h.add(std::move(base));
        jobId = job.id;

        Project theirs = job;
        theirs.client = "Acme Ltd";
        theirs.areas[0].structures[0].records[0].values() = Json::parse(R"({"width":0.5})");
        theirs.areas[0].structures[0].records[0].updatedAt =
            DateTime::fromFields(2026, 12, 14, 9, 30);
        TestRecord& added = theirs.areas[0].structures[1].records.append(TestRecord{});
        added.templateId = "cracking";
        added.label = "Crack 1";
        added.values() = Json::parse(R"({"width":0.7})");
        theirRecordId = added.id;

        job.client = "Acme Holdings";
        job.structures()[0]->records[0].values() = Json::parse(R"({"width":0.4})");
        job.structures()[0]->records[0].updatedAt = DateTime::fromFields(2026, 12, 15, 16, 5);
        job.areas[0].structures.append(Structure{}).name = "P3";
        await(h.state->saveProject(job));
        await(h.store->whenIdle());

        const QString jobFile = docFile(jobId);
        const QString conflictFile =
            h.dir.path() + "/data/project_" + jobId + ".sync-conflict-20261216-120000-ABCDEFG.json";
        writeAll(conflictFile, readAll(jobFile));
        writeAll(jobFile + ".syncing", QByteArray::fromStdString(projectDocumentText(theirs)));
        ASSERT_EQ(std::rename(QFile::encodeName(jobFile + ".syncing").constData(),
                              QFile::encodeName(jobFile).constData()),
                  0);
        await(h.state->checkDataFolder());
        const std::vector<ConflictCopy> copies = conflictCopies(*h.state);
        ASSERT_EQ(copies.size(), 1u);
        copyId = copies[0].copy->id;
        // The copy is written under a name of its own, and then the synced file goes.
        ASSERT_TRUE(waitUntil(
            [&] { return QFile::exists(docFile(copyId)) && !QFile::exists(conflictFile); }));
        await(h.store->whenIdle());
        ASSERT_EQ(h.state->projectById(jobId)->client, "Acme Ltd");
        ASSERT_EQ(copies[0].copy->client, "Acme Holdings");
    }

    QString docFile(const QString& id) const {
        return h.dir.path() + "/data/project_" + id + ".json";
    }
    std::map<QString, QByteArray> files() const {
        std::map<QString, QByteArray> out;
        for (const QString& name : QDir(h.dir.path() + "/data").entryList(QDir::Files))
            if (name.startsWith("project_")) out[name] = readAll(h.dir.path() + "/data/" + name);
        return out;
    }
    Project& copy() const { return *h.state->projectById(copyId); }

    // The copy's screen, as the user comes to the merge, and the merge screen over it.
    void openMerge(QSize size) {
        open(size);
        h.scope->navigator()->push(screens::project(*h.scope, copy()));
        ASSERT_TRUE(waitUntil([&] { return backButtons() == 1; }));
        h.scope->navigator()->push(screens::mergeCopy(*h.scope, copy()));
        ASSERT_TRUE(waitFor(QAccessible::Heading, "Compare and merge"));
        // Once the page has come in, the copy's page under it is hidden.
        ASSERT_TRUE(waitUntil([&] { return backButtons() == 1; }));
    }
    int backButtons() const {
        const auto all = nodes();
        return int(std::count_if(all.begin(), all.end(), [](const testing::AccessibleNode& n) {
            return n.role == QAccessible::Button && n.name == "Back";
        }));
    }
    // Qt 6.4 leaves `disabled` out of the tree's states: the button itself says.
    bool mergeEnabled() const {
        const std::function<QQuickItem*(QQuickItem*)> button = [&](QQuickItem* item) {
            if (item->inherits("QQuickAbstractButton") && item->property("text") == "Merge")
                return item;
            for (QQuickItem* child : item->childItems())
                if (QQuickItem* found = button(child)) return found;
            return static_cast<QQuickItem*>(nullptr);
        };
        QQuickItem* merge = button(window->contentItem());
        EXPECT_TRUE(merge) << "no Merge button";
        return merge && merge->isEnabled();
    }

    QString jobId;
    QString copyId;
    QString theirRecordId;
};

TEST_F(MergeWindowTest, ListsTheDifferencesAndMergesBothSidesWork) {
    makeConflictCopy();
    openMerge({1280, 720});

    EXPECT_TRUE(find(QAccessible::StaticText,
                     "2 choices left: pick a version for each item changed on both sides to "
                     "merge"));
    for (const char* heading :
         {"The job", "Area 1", "P1", "Check for cracking · Crack 1", "P2", "P3"})
        EXPECT_TRUE(waitFor(QAccessible::Heading, heading)) << heading;
    // Each difference: its title, what differs, and its two options described by their side.
    for (const char* text :
         {"Client", "Changed on both sides", "Test entry", "Changed on both sides: Crack width",
          "Only in the copy", "Structure P3 with its tests and photos"})
        EXPECT_TRUE(waitFor(QAccessible::StaticText, text)) << text;
    EXPECT_TRUE(find(QAccessible::Grouping, "Client, The job"));
    const auto theirs = waitFor(QAccessible::RadioButton, "The job's version");
    ASSERT_TRUE(theirs);
    EXPECT_EQ(theirs->description, "Client, The job: Acme Ltd");
    EXPECT_FALSE(theirs->checked);
    const auto keep = waitFor(QAccessible::RadioButton, "Keep");
    ASSERT_TRUE(keep);
    EXPECT_TRUE(keep->checked);
    expectEveryControlNamed();

    EXPECT_FALSE(mergeEnabled());
    press(QAccessible::RadioButton, "The copy's version", "Client, The job: Acme Holdings");
    ASSERT_TRUE(waitFor(QAccessible::StaticText, "1 choice left: pick a version for it to merge"));
    EXPECT_FALSE(mergeEnabled());
    // Merge, pressed before every choice is made, says so and changes nothing.
    press(QAccessible::Button, "Merge");
    ASSERT_TRUE(
        waitFor(QAccessible::AlertMessage, "One item changed on both sides and not chosen yet"));
    EXPECT_EQ(h.state->projects().size(), 2u);
    // The crack entry changed on both: each option names its side's last change.
    const QString crack = "Test entry, Area 1 · P1 · Check for cracking · Crack 1";
    EXPECT_TRUE(find(QAccessible::Grouping, crack));
    press(QAccessible::RadioButton, "The job's version", crack + ": changed Dec 14, 2026, 09:30");
    EXPECT_TRUE(find(QAccessible::RadioButton, "The copy's version"));
    EXPECT_TRUE(waitUntil([&] {
        for (const auto& node : nodes())
            if (node.description == crack + ": changed Dec 15, 2026, 16:05") return true;
        return false;
    }));
    ASSERT_TRUE(waitFor(QAccessible::StaticText, "Every choice is made: ready to merge"));
    EXPECT_TRUE(mergeEnabled());

    press(QAccessible::Button, "Merge");
    ASSERT_TRUE(waitFor(QAccessible::AlertMessage, "Copy merged into “Pump base”."));
    ASSERT_TRUE(waitUntil([&] { return h.state->projects().size() == 1u; }));
    EXPECT_FALSE(find(QAccessible::Heading, "Compare and merge"));
    // The merged job's screen is shown over the home screen: the copy's screen went too.
    EXPECT_TRUE(waitUntil([&] { return h.scope->navigator()->depth() == 1; }));
    const Project& merged = *h.state->projectById(jobId);
    EXPECT_EQ(merged.client, "Acme Holdings");
    ASSERT_EQ(merged.structures().size(), 3u);
    EXPECT_EQ(merged.structures()[0]->records[0].values(), Json::parse(R"({"width":0.5})"));
    ASSERT_EQ(merged.structures()[1]->records.size(), 1u);
    EXPECT_EQ(merged.structures()[1]->records[0].id, theirRecordId);
    EXPECT_EQ(merged.structures()[2]->name, "P3");
    await(h.store->whenIdle());
    EXPECT_FALSE(QFile::exists(docFile(copyId)));
    EXPECT_TRUE(conflictCopies(*h.state).empty());
}

TEST_F(MergeWindowTest, LeavingWithoutMergingChangesNothing) {
    makeConflictCopy();
    const auto before = files();
    const Project job = *h.state->projectById(jobId);
    const Project copyBefore = copy();
    openMerge({1280, 720});
    press(QAccessible::Button, "Take the copy's version of all");
    ASSERT_TRUE(waitFor(QAccessible::StaticText, "Every choice is made: ready to merge"));
    press(QAccessible::RadioButton, "Leave out");
    press(QAccessible::Button, "Back");
    ASSERT_TRUE(waitGone(QAccessible::Heading, "Compare and merge"));
    await(h.store->whenIdle());
    EXPECT_EQ(files(), before);
    ASSERT_EQ(h.state->projects().size(), 2u);
    EXPECT_EQ(*h.state->projectById(jobId), job);
    EXPECT_EQ(copy(), copyBefore);
}

TEST_F(MergeWindowTest, WhatStopsAMergeIsSaidAndNothingChanges) {
    makeConflictCopy();
    {
        SCOPED_TRACE("the job approved: said up front");
        Project& job = *h.state->projectById(jobId);
        job.status = ProjectStatus::approved;
        await(h.state->saveProject(job));
        openMerge({1280, 720});
        EXPECT_TRUE(waitFor(QAccessible::StaticText,
                            "The job is approved: start a new report version before merging"));
        press(QAccessible::Button, "Take the copy's version of all");
        ASSERT_TRUE(waitFor(QAccessible::StaticText, "Every choice is made: ready to merge"));
        EXPECT_FALSE(mergeEnabled());
        job.status = ProjectStatus::draft;
        await(h.state->saveProject(job));
        EXPECT_TRUE(waitUntil([&] { return mergeEnabled(); }));
    }
    {
        SCOPED_TRACE("a screen holds the job: said once the merge is tried");
        ProjectHold hold = h.state->holdProject(jobId);
        await(h.store->whenIdle());
        const auto before = files();
        press(QAccessible::Button, "Merge");
        ASSERT_TRUE(waitFor(QAccessible::AlertMessage,
                            "Nothing was merged: Close the job and its conflict copy before "
                            "merging"));
        await(h.store->whenIdle());
        EXPECT_EQ(files(), before);
        EXPECT_EQ(h.state->projects().size(), 2u);
        // The copy's screen again, to try once more.
        EXPECT_TRUE(waitUntil([&] { return h.scope->navigator()->depth() == 1; }));
    }
}

TEST_F(MergeWindowTest, KeyboardAloneReachesAndTakesEveryChoice) {
    makeConflictCopy();
    openMerge({1280, 720});
    // Merge is passed over while it cannot be pressed: every choice is made first.
    press(QAccessible::Button, "Take the copy's version of all");
    ASSERT_TRUE(waitFor(QAccessible::StaticText, "Every choice is made: ready to merge"));
    EXPECT_EQ(keyboardGaps(), QStringList());

    // Tab to the client's options; Left takes the job's, Right the copy's.
    const auto clientChosen = [&](const QString& name) {
        for (const auto& node : nodes())
            if (node.role == QAccessible::RadioButton && node.name == name &&
                node.description.startsWith("Client, The job"))
                return node.checked;
        return false;
    };
    const auto onClient = [&] {
        QQuickItem* focused = window->activeFocusItem();
        return focused && focused->property("name").toString() == "Client, The job";
    };
    for (int i = 0; i < 60 && !onClient(); ++i) key(Qt::Key_Tab);
    ASSERT_TRUE(onClient());
    key(Qt::Key_Left);
    EXPECT_TRUE(waitUntil([&] { return clientChosen("The job's version"); }));
    EXPECT_FALSE(clientChosen("The copy's version"));
    key(Qt::Key_Right);
    EXPECT_TRUE(waitUntil([&] { return clientChosen("The copy's version"); }));
}

// The comparison is made again when the job or the copy changes, without a window: a choice
// stays with an item that is still the same, and an item that changed waits for a new one.
TEST_F(MergeWindowTest, ChoicesStayWithTheItemsThatStayTheSame) {
    makeConflictCopy();
    std::unique_ptr<ScreenController> made = screens::mergeCopy(*h.scope, copy());
    auto& screen = h.show(std::unique_ptr<MergeScreen>(static_cast<MergeScreen*>(made.release())));
    h.settle(screen);
    const auto choiceOf = [&](const QString& key) {
        for (const MergeItem& item : screen.comparison()->items())
            if (item.key == key) return item.choice;
        ADD_FAILURE() << "no item " << key.toStdString();
        return MergeSide::undecided;
    };
    QString crackKey;
    for (const MergeItem& item : screen.comparison()->items())
        if (item.kind == MergeItem::Kind::record && item.changedOnBoth()) crackKey = item.key;
    ASSERT_FALSE(crackKey.isEmpty());
    screen.choose("job:client", 1);
    screen.choose(crackKey, 0);
    EXPECT_TRUE(screen.canMerge());

    Project& job = *h.state->projectById(jobId);
    job.notes = "Typed here";
    await(h.state->saveProject(job));
    h.settle(screen);
    EXPECT_EQ(choiceOf("job:client"), MergeSide::copy);
    EXPECT_EQ(choiceOf(crackKey), MergeSide::original);
    EXPECT_EQ(choiceOf("job:notes"), MergeSide::undecided);
    EXPECT_FALSE(screen.canMerge());
    EXPECT_EQ(screen.choicesLeft(), "1 choice left: pick a version for it to merge");

    copy().client = "Acme Group";
    await(h.state->saveProject(copy()));
    h.settle(screen);
    EXPECT_EQ(choiceOf("job:client"), MergeSide::undecided);
    EXPECT_EQ(choiceOf(crackKey), MergeSide::original);
}

TEST_F(MergeWindowTest, NarrowWindowKeepsEveryRowReadable) {
    makeConflictCopy();
    openMerge({420, 860});
    EXPECT_TRUE(waitFor(QAccessible::StaticText, "Client"));
    EXPECT_TRUE(waitFor(QAccessible::RadioButton, "The copy's version"));
    expectEveryControlNamed();
}

}  // namespace
}  // namespace kestrova
