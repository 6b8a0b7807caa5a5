// The template builder's controller: saving and its refusals, copies and versions, the block
// list (describing, reordering, removing, adding and editing through the block editor),
// leaving with unsaved changes, and the preview's answers.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>

#include "app_state/templates_document.h"
#include "fakes.h"
#include "models/futures.h"
#include "screens/home/template_rows.h"
#include "screens/home/tests_controller.h"
#include "screens/template_builder/block_editor.h"
#include "screens/template_builder/block_list.h"
#include "screens/template_builder/template_builder.h"

namespace kestrova {
namespace {

using testing::FaultyFileLayer;
using testing::Harness;
using testing::readAll;

// Builds a block of the given kind and id. The label is empty unless given.
Block block(BlockKind kind, const QString& id, const QString& label = {}) {
    Block b(kind, id);
    b.label = label;
    return b;
}

// A custom test at version 2 with three yes/no questions whose ids are "1", "2" and "3", used by
// the ordering and editing tests.
TestTemplate threeQuestions() {
    TestTemplate t;
    t.id = "custom_abcd1234";
    t.name = "Bolt check";
    t.version = 2;
    t.blocks = {block(BlockKind::yesNoNa, "1", "One"), block(BlockKind::yesNoNa, "2", "Two"),
                block(BlockKind::yesNoNa, "3", "Three")};
    return t;
}

// Block ids in order, for comparing orders.
QStringList ids(const std::vector<Block>& blocks) {
    QStringList list;
    for (const Block& b : blocks) list.append(b.id);
    return list;
}

// Fixture for the builder's controller. Screens and dialogs are scripted, and results are read
// from the pushed futures.
class TemplateBuilderTest : public ::testing::Test {
  protected:
    Harness h;

    TemplateBuilder& open(const TestTemplate* tmpl) {
        return h.show(std::make_unique<TemplateBuilder>(*h.scope, tmpl));
    }
    const TestTemplate* stored(const QString& id) const { return h.state->templates().value(id); }
    BlockEditor* editorOnTop() const {
        return qobject_cast<BlockEditor*>(h.scope->navigator()->top());
    }
    // Adds a block as the user does: the kind from the sheet, a label in the editor, "Done".
    void add(TemplateBuilder& builder, BlockKind kind, const QString& label) {
        // The sheet's answer is the kind's index, so addBlock() opens an editor for that kind. The
        // editor must then be on top of the navigator.
        h.dialogs->answer(static_cast<int>(kind));
        builder.addBlock();
        BlockEditor* editor = editorOnTop();
        ASSERT_TRUE(editor);
        editor->setLabel(label);
        editor->done();
        h.settle(builder);
    }
    // What the builder closed with: the stored template, or null.
    // The builder may be gone by then.
    const TestTemplate* result() {
        // Waits up to 5000 ms. The future's value is the pointer to the stored template, or null
        // when nothing was saved.
        const QFuture<QVariant> future = h.pushed.back();
        if (!QTest::qWaitFor([&] { return future.isFinished(); }, 5000)) return nullptr;
        return future.result().value<const TestTemplate*>();
    }
    QString message() const { return h.scope->messages()->text(); }
};

TEST_F(TemplateBuilderTest, NewTestNeedsANameAndSomethingToFillIn) {
    TemplateBuilder& builder = open(nullptr);
    EXPECT_EQ(builder.title(), "Build a test");
    EXPECT_TRUE(builder.versionNote().isEmpty());
    const auto versionsBefore = h.state->allTemplates().size();

    builder.setName("Anchor pull-out");
    add(builder, BlockKind::header, "1. General");
    // A header and an instruction are nothing to fill in, so the save is refused even though there
    // is a name.
    add(builder, BlockKind::instruction, "");
    builder.save();
    h.settle(builder);
    EXPECT_EQ(message(), "Give the test a name and at least one item to fill in.");
    EXPECT_EQ(h.state->allTemplates().size(), versionsBefore);
    EXPECT_EQ(h.scope->navigator()->top(), &builder);

    add(builder, BlockKind::yesNoNa, "Anchor moved?");
    // A name of spaces counts as none, so the save is refused again, now with a yes/no question
    // present.
    builder.setName("   ");
    h.scope->messages()->dismiss();
    builder.save();
    h.settle(builder);
    EXPECT_EQ(message(), "Give the test a name and at least one item to fill in.");
    EXPECT_EQ(h.state->allTemplates().size(), versionsBefore);

    builder.setName("  Anchor pull-out ");
    builder.setDescription(" Pull-out by hydraulic jack ");
    builder.setInstanceLabel(" Anchor ");  // kept though the switch is off
    builder.save();
    const TestTemplate* saved = result();
    ASSERT_TRUE(saved);
    // A new test gets the id "custom_" followed by 8 lowercase hex digits. Its version is 1 and it
    // is not built in.
    EXPECT_TRUE(QRegularExpression("^custom_[0-9a-f]{8}$").match(saved->id).hasMatch())
        << saved->id.toStdString();
    EXPECT_EQ(saved->name, "Anchor pull-out");
    EXPECT_EQ(saved->description, "Pull-out by hydraulic jack");
    EXPECT_EQ(saved->instanceLabel, "Anchor");
    EXPECT_FALSE(saved->repeatable);
    EXPECT_EQ(saved->version, 1);
    EXPECT_FALSE(saved->builtIn);
    EXPECT_EQ(saved->blocks.size(), 3u);
    EXPECT_EQ(stored(saved->id), saved);
    // Only the yes/no question counts as an item, so the subtitle reads "1 items".
    EXPECT_EQ(templateSubtitle(*saved), "1 items · version 1 · your test");
}

TEST_F(TemplateBuilderTest, SavingABuiltInStoresItsNextVersionStillBuiltIn) {
    const TestTemplate* cracking = stored("cracking");
    ASSERT_TRUE(cracking && cracking->builtIn);
    // The built-in test's title is its name, and the note tells which version saving will make.
    TemplateBuilder& builder = open(cracking);
    EXPECT_EQ(builder.title(), "Check for cracking");
    EXPECT_EQ(builder.versionNote(),
              "Saving makes version 2. Tests already filled in keep version 1.");

    builder.save();  // unchanged, yet stored again
    const TestTemplate* saved = result();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->id, "cracking");
    // The id is kept and the version goes from 1 to 2, and the saved test stays built in.
    EXPECT_EQ(saved->version, 2);
    EXPECT_TRUE(saved->builtIn);
    EXPECT_EQ(saved->blocks, cracking->blocks);
    EXPECT_FALSE(templateSubtitle(*saved).endsWith(" · your test"));
    EXPECT_EQ(cracking->version, 1);  // the version records were made with stays
}

TEST_F(TemplateBuilderTest, SaveAsCopyAddsCopyToAnUnchangedNameOnly) {
    const TestTemplate* cracking = stored("cracking");
    const TestTemplate before = *cracking;
    struct Case {
        QString name;
        QString stored;
    };
    // " (copy)" is added only when the name is left as it was. A changed name is trimmed and used
    // as it is.
    for (const Case& c : {Case{"Check for cracking", "Check for cracking (copy)"},
                          Case{" Crack survey ", "Crack survey"}}) {
        SCOPED_TRACE(c.name.toStdString());
        TemplateBuilder& builder = open(cracking);
        builder.setName(c.name);
        builder.save(true);
        const TestTemplate* copy = result();
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->name, c.stored);
        // A copy gets a new custom id and starts at version 1, not built in. The loop's final
        // check shows that the built-in test is unchanged.
        EXPECT_TRUE(copy->id.startsWith("custom_"));
        EXPECT_EQ(copy->version, 1);
        EXPECT_FALSE(copy->builtIn);
        EXPECT_EQ(copy->blocks, before.blocks);
    }
    EXPECT_EQ(*stored("cracking"), before);
}

// The document reaches the disk but the save is not known to be safe, so it fails: nothing
// is held, the screen stays, and the next press stores the same template once, under the id
// and version the first press tried.
TEST_F(TemplateBuilderTest, ASaveThatFailsThenSucceedsStoresOneTemplate) {
    struct Case {
        const char* name;
        bool existing;
        bool asCopy;
    };
    for (const Case& c : {Case{"a new test", false, false}, Case{"a copy", true, true},
                          Case{"a new version", true, false}}) {
        SCOPED_TRACE(c.name);
        TemplateBuilder& builder = open(c.existing ? stored("cracking") : nullptr);
        if (!c.existing) {
            builder.setName("Anchor pull-out");
            add(builder, BlockKind::yesNoNa, "Anchor moved?");
        }
        const auto held = [&] {
            QStringList list;
            for (const auto& t : h.state->allTemplates())
                list.append(t->id + "@" + QString::number(t->version));
            return list;
        };
        const QStringList before = held();

        // The next directory sync fails with EIO, after the templates document has been written.
        h.io->failNext(FaultyFileLayer::Call::syncDir, EIO, 1, -1, "/data");
        builder.save(c.asCopy);
        h.settle(builder);
        EXPECT_TRUE(message().startsWith("Could not save the test: ")) << message().toStdString();
        EXPECT_EQ(h.scope->navigator()->top(), &builder);
        // The failed save leaves the held templates unchanged, but the document on disk already
        // holds the template that was tried.
        EXPECT_EQ(held(), before);
        TemplateVersions tried;
        readTemplatesDocument(readAll(h.store->docPath("templates")).toStdString(), tried);
        ASSERT_FALSE(tried.empty());

        h.scope->messages()->dismiss();
        builder.save(c.asCopy);
        const TestTemplate* saved = result();
        ASSERT_TRUE(saved);
        // The retry stores the template under the same id and version that the failed attempt
        // wrote.
        EXPECT_EQ(saved->id, tried.back()->id);
        EXPECT_EQ(saved->version, tried.back()->version);
        // Exactly one new entry is held. A new version of the built-in test keeps version 1 next
        // to version 2.
        EXPECT_EQ(held(), before + QStringList{saved->id + "@" + QString::number(saved->version)});
        QList<int> versions;
        for (const auto& t : h.state->allTemplates())
            if (t->id == saved->id) versions.append(t->version);
        EXPECT_EQ(versions, c.existing && !c.asCopy ? QList<int>({1, 2}) : QList<int>({1}));
        TemplateVersions onDisk;
        readTemplatesDocument(readAll(h.store->docPath("templates")).toStdString(), onDisk);
        // The disk and memory hold the same templates, entry by entry in the same order.
        ASSERT_EQ(onDisk.size(), h.state->allTemplates().size());
        for (std::size_t i = 0; i < onDisk.size(); ++i)
            EXPECT_EQ(*onDisk[i], *h.state->allTemplates()[i]);
    }
}

TEST_F(TemplateBuilderTest, ASecondPressWhileSavingStoresOnce) {
    const TestTemplate t = threeQuestions();
    TemplateBuilder& builder = open(&t);
    const auto versionsBefore = h.state->allTemplates().size();
    // Writes are held, so the second and third presses, including a "Save as copy", arrive while
    // the first save is still running. Only one template is added.
    h.io->holdWrites();
    builder.save();
    builder.save();
    builder.save(true);
    h.io->releaseWrites();
    ASSERT_TRUE(result());
    EXPECT_EQ(h.state->allTemplates().size(), versionsBefore + 1);
}

TEST_F(TemplateBuilderTest, DraggingDropsIntoTheGapCountedBeforeRemoval) {
    struct Case {
        int from, to;
        QStringList order;
        bool changed;
    };
    // The target is a gap counted before the moved block is taken out: with three blocks, gaps run
    // from 0 to 3. A gap equal to the block's index or one above it leaves the order unchanged.
    // Gap 4 does not exist and is ignored.
    const Case cases[] = {
        {0, 3, {"2", "3", "1"}, true},   // the first below the last
        {2, 0, {"3", "1", "2"}, true},   // the last above the first
        {0, 2, {"2", "1", "3"}, true},   //
        {1, 1, {"1", "2", "3"}, false},  // dropped where it was
        {1, 2, {"1", "2", "3"}, false},  // into its own lower gap
        {0, 4, {"1", "2", "3"}, false},  // no such gap
    };
    const TestTemplate t = threeQuestions();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::pair(c.from, c.to)));
        TemplateBuilder& builder = open(&t);
        builder.moveBlock(c.from, c.to);
        h.settle();
        EXPECT_EQ(ids(builder.workingBlocks()), c.order);
        // The test is marked as changed only when the order actually changes. The list rows follow
        // the same order.
        EXPECT_EQ(builder.dirty(), c.changed);
        QStringList rows;
        for (const BlockRow& row : builder.blocks()->rows()) rows.append(row.key);
        EXPECT_EQ(rows, c.order);
        h.scope->navigator()->close(&builder);
    }
    // Reordering works on the builder's own copy, so the template it was opened with keeps its
    // order.
    EXPECT_EQ(ids(t.blocks), QStringList({"1", "2", "3"}));
}

TEST_F(TemplateBuilderTest, KeyboardMovesGoOnePlaceAndStopAtTheEnds) {
    const TestTemplate t = threeQuestions();
    TemplateBuilder& builder = open(&t);
    // Moves past either end do nothing and leave the test unchanged. Each other move swaps with
    // the neighbour.
    builder.moveUp(0);
    builder.moveDown(2);
    EXPECT_FALSE(builder.dirty());
    builder.moveDown(0);
    EXPECT_EQ(ids(builder.workingBlocks()), QStringList({"2", "1", "3"}));
    builder.moveDown(1);
    EXPECT_EQ(ids(builder.workingBlocks()), QStringList({"2", "3", "1"}));
    builder.moveUp(1);
    EXPECT_EQ(ids(builder.workingBlocks()), QStringList({"3", "2", "1"}));
    EXPECT_TRUE(builder.dirty());
}

TEST_F(TemplateBuilderTest, RemovingMarksChangedSoLeavingAsks) {
    const TestTemplate t = threeQuestions();
    TemplateBuilder& builder = open(&t);
    builder.removeBlock(1);
    h.settle();
    EXPECT_EQ(ids(builder.workingBlocks()), QStringList({"1", "3"}));
    EXPECT_EQ(builder.blocks()->rowCount(), 2);
    EXPECT_TRUE(builder.dirty());

    // Declining the discard dialog keeps the builder on top. The dialog's title, message and
    // button text are checked.
    h.dialogs->answer(false);
    builder.back();
    h.settle();
    ASSERT_EQ(h.dialogs->asked.size(), 1u);
    EXPECT_EQ(h.dialogs->lastProperty("title"), "Discard changes?");
    EXPECT_EQ(h.dialogs->lastProperty("message"), "Your changes to this test are not saved.");
    EXPECT_EQ(h.dialogs->lastProperty("ok"), "Discard");
    EXPECT_EQ(h.scope->navigator()->top(), &builder);

    h.dialogs->answer(true);
    builder.back();
    h.settle();
    EXPECT_NE(h.scope->navigator()->top(), &builder);
    // Discarding closes the builder with an invalid result. The template given to the builder was
    // never stored, so its id is absent.
    EXPECT_TRUE(h.pushed.back().isFinished());
    EXPECT_FALSE(h.pushed.back().result().isValid());
    EXPECT_EQ(stored("custom_abcd1234"), nullptr);  // nothing stored
}

TEST_F(TemplateBuilderTest, PreviewFormTakesAnswersThatStayAndDoNotMarkChanged) {
    TestTemplate t = threeQuestions();
    t.blocks.push_back(block(BlockKind::photo, "4", "Photo"));
    TemplateBuilder& builder = open(&t);
    // The preview runs on its own template and record, both with the id "preview", separate from
    // the template being edited.
    EXPECT_EQ(builder.previewTemplate().id, "preview");
    EXPECT_EQ(builder.previewRecord().templateId, "preview");
    RecordForm& form = *builder.previewForm();
    ASSERT_EQ(form.rows().size(), 4u);
    EXPECT_TRUE(form.editable());
    // The photo row of the preview form cannot take a photo.
    EXPECT_FALSE(form.rows()[3].canAddPhoto);  // the preview has no photo actions

    // Answers are keyed by block id and do not mark the test as changed.
    form.setAnswer("1", "Y");
    EXPECT_EQ(builder.previewRecord().values().value("1", ""), "Y");
    EXPECT_EQ(form.rows()[0].value, "Y");
    EXPECT_FALSE(builder.dirty());

    // Moving block 1 into gap 3 puts it before the photo. Its answer "Y" follows it, because the
    // form is rebuilt by block id.
    builder.moveBlock(0, 3);
    h.settle(builder);
    EXPECT_EQ(builder.previewRecord().values().value("1", ""), "Y");
    QStringList shown;
    for (const FormRow& row : form.rows()) shown.append(row.blockId + ":" + row.value);
    EXPECT_EQ(shown, QStringList({"2:", "3:", "1:Y", "4:"}));
}

TEST_F(TemplateBuilderTest, LeavingUnchangedAsksNothing) {
    // An unchanged test closes at once without any dialog.
    TemplateBuilder& builder = open(stored("safety"));
    builder.back();
    h.settle();
    EXPECT_TRUE(h.dialogs->asked.empty());
    EXPECT_NE(h.scope->navigator()->top(), &builder);
}

TEST_F(TemplateBuilderTest, RowsShowLabelOrNoLabelAndMarkHeaders) {
    TestTemplate t;
    t.blocks = {block(BlockKind::header, "h", "2.1 Pedestal geometry"),
                block(BlockKind::number, "n")};
    TemplateBuilder& builder = open(&t);
    const auto& rows = builder.blocks()->rows();
    ASSERT_EQ(rows.size(), 2u);
    // A row holds the block id, the label, the kind's title and whether it is a header. An empty
    // label shows as "(no label)".
    EXPECT_EQ(rows[0], (BlockRow{"h", "2.1 Pedestal geometry", "Section header", true}));
    EXPECT_EQ(rows[1], (BlockRow{"n", "(no label)", "Number with unit", false}));
}

TEST(DescribeBlockTest, JoinsThePartsThatApplyInOrder) {
    Block cover(BlockKind::number);
    cover.label = "Cover";
    cover.unit = "mm";
    cover.flagBelow = 40;
    cover.required = true;

    Block grid(BlockKind::table);
    grid.rows = {"Spalling", "Honeycombing", "Delamination"};
    grid.columns = {ColumnDef(CellKind::yesNoNa), ColumnDef(CellKind::choice)};

    Block pick(BlockKind::choice);
    pick.options = {"Minor", "Moderate", "Major"};
    pick.flagAnswer = "Major";

    Block series(BlockKind::readings);
    series.unit = "MPa";
    series.flagBelow = 2.504;
    series.flagAbove = 3.0;
    series.bands = {Band{20.0, "Low", true}, Band{std::nullopt, "Fine", false}};
    series.minByExposure = {{"B1", 32}};
    series.readingsCount = 10;

    Block question(BlockKind::yesNoNa);
    question.flagAnswer = "NA";

    // The parts are joined with " · " in a fixed order, and only the parts that are set appear.
    // flagBelow shows as "flag <", and required adds "required".
    EXPECT_EQ(describeBlock(cover), "Number with unit · mm · flag < 40 · required");
    EXPECT_EQ(describeBlock(grid), "Table · 3 rows x 2 columns");
    EXPECT_EQ(describeBlock(pick), "Pick one option · Minor / Moderate / Major · flag if Major");
    // 2.504 is shortened to "2.5" and 3.0 to "3". Bands are counted, and any exposure minimum adds
    // one fixed phrase.
    EXPECT_EQ(describeBlock(series),
              "Reading series (e.g. rebound) · MPa · flag < 2.5 · flag > 3 · 2 bands · minimum "
              "by exposure class · 10 readings");
    EXPECT_EQ(describeBlock(question), "Y / N / N/A question · flag if NA");
    // A table with no rows or columns still shows both counts, as zero.
    EXPECT_EQ(describeBlock(Block(BlockKind::table)), "Table · 0 rows x 0 columns");
}

TEST_F(TemplateBuilderTest, AddingOffersTheTenKindsThenEditsANewBlock) {
    TemplateBuilder& builder = open(nullptr);
    const size_t screensBefore = h.opened.size();
    // With the sheet dismissed, no screen is opened. The sheet lists ten kinds, and the reading
    // series is at index 7.
    builder.addBlock();  // the sheet dismissed
    h.settle(builder);
    ASSERT_EQ(h.dialogs->asked.size(), 1u);
    EXPECT_EQ(h.dialogs->lastProperty("title"), "Add to the form");
    const QVariantList kinds = h.dialogs->lastProperty("rows").toList();
    ASSERT_EQ(kinds.size(), 10);
    EXPECT_EQ(kinds[0].toMap().value("title"), "Section header");
    EXPECT_EQ(kinds[0].toMap().value("subtitle"), "e.g. \"2.1 Pedestal geometry\"");
    EXPECT_EQ(kinds[7].toMap().value("title"), "Reading series (e.g. rebound)");
    EXPECT_EQ(kinds[9].toMap().value("icon"), "photo_camera");
    EXPECT_EQ(h.opened.size(), screensBefore);

    h.dialogs->answer(static_cast<int>(BlockKind::number));
    builder.addBlock();
    BlockEditor* editor = editorOnTop();
    ASSERT_TRUE(editor);
    // A new block gets an 8-hex-digit id and an empty label, and it is not required.
    const Block fresh = editor->result();
    EXPECT_EQ(fresh.kind, BlockKind::number);
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}$").match(fresh.id).hasMatch());
    EXPECT_TRUE(fresh.label.isEmpty());
    EXPECT_FALSE(fresh.required);
    // An editor left without "Done" adds nothing and leaves the test unchanged.
    editor->back();  // left without "Done": nothing is added
    h.settle(builder);
    EXPECT_TRUE(builder.workingBlocks().empty());
    EXPECT_FALSE(builder.dirty());

    add(builder, BlockKind::number, "Cover");
    ASSERT_EQ(builder.workingBlocks().size(), 1u);
    EXPECT_EQ(builder.workingBlocks()[0].label, "Cover");
    EXPECT_TRUE(builder.dirty());
}

TEST_F(TemplateBuilderTest, EditingReplacesTheBlockOnlyOnDone) {
    const TestTemplate t = threeQuestions();
    TemplateBuilder& builder = open(&t);
    builder.editBlock(1);
    BlockEditor* editor = editorOnTop();
    ASSERT_TRUE(editor);
    editor->setLabel("Changed");
    // Leaving the editor without "Done" keeps the working blocks equal to the originals and leaves
    // the test unchanged.
    editor->back();
    h.settle(builder);
    EXPECT_EQ(builder.workingBlocks(), t.blocks);
    EXPECT_FALSE(builder.dirty());

    builder.editBlock(1);
    editor = editorOnTop();
    ASSERT_TRUE(editor);
    editor->setLabel("Two, changed");
    editor->done();
    h.settle(builder);
    EXPECT_EQ(builder.workingBlocks()[1].label, "Two, changed");
    // "Done" replaces the block at the same index, keeping its id. The row's title updates, and
    // the template given to the builder is left unchanged.
    EXPECT_EQ(builder.workingBlocks()[1].id, "2");
    EXPECT_EQ(builder.blocks()->rows()[1].title, "Two, changed");
    EXPECT_TRUE(builder.dirty());
    EXPECT_EQ(t.blocks[1].label, "Two");
}

TEST_F(TemplateBuilderTest, TheTestsPageOpensItAndShowsTheStoredTest) {
    TestsController& tests = h.show(std::make_unique<TestsController>(*h.scope));
    // The tests page opens the builder for a stored id, and saving returns to the tests page.
    tests.openTemplate("cracking");
    auto* builder = qobject_cast<TemplateBuilder*>(h.scope->navigator()->top());
    ASSERT_TRUE(builder);
    builder->save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.scope->navigator()->top() == &tests; }, 5000));
    h.settle();
    const auto& rows = tests.templates()->rows();
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [](const TemplateRow& r) { return r.key == "cracking"; });
    ASSERT_NE(row, rows.end());
    // The tests page's row now shows version 2 for the built-in test that was saved again.
    EXPECT_TRUE(row->subtitle.contains(" · version 2")) << row->subtitle.toStdString();
}

}  // namespace
}  // namespace kestrova
