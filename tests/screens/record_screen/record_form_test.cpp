// The record form over a template of every block kind: what each row shows, how each input
// writes its answer (never an empty one), the texts the stateful inputs keep, and that a
// change reaches only its own row.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "screens/record_form/record_form.h"

namespace kestrova {
namespace {

// Builds a block of any kind with a label and a required mark.
Block block(BlockKind kind, const QString& id, const QString& label, bool required = false) {
    Block b(kind, id);
    b.label = label;
    b.required = required;
    return b;
}

// One block of each kind, ten blocks in all. Tests below rely on this order, for example the
// number block at row 5 and the photo at row 9.
TestTemplate everyKind() {
    TestTemplate t;
    t.id = "every";
    t.name = "Every kind";
    t.blocks.push_back(block(BlockKind::header, "h", "Section", true));
    Block note = block(BlockKind::instruction, "i", "Before you start");
    // Blanks at both ends show how the instruction's text is trimmed.
    note.help = "  Check the area is safe.  ";
    t.blocks.push_back(note);
    Block yn = block(BlockKind::yesNoNa, "yn", "Access", true);
    // Answering "N" is what flags this item.
    yn.flagAnswer = "N";
    t.blocks.push_back(yn);
    Block choice = block(BlockKind::choice, "c", "Grout");
    choice.options = {"Good", "Cracked"};
    choice.flagAnswer = "Cracked";
    t.blocks.push_back(choice);
    Block multi = block(BlockKind::multi, "m", "Equipment");
    multi.options = {"Level", "Tape", "Meter"};
    t.blocks.push_back(multi);
    Block width = block(BlockKind::number, "w", "Crack width", true);
    width.unit = "mm";
    width.bands = {{0.2, "Minor (< 0.2 mm)", false}, {std::nullopt, "Major (> 0.5 mm)", true}};
    t.blocks.push_back(width);
    Block text = block(BlockKind::text, "t", "Notes");
    text.multiline = true;
    t.blocks.push_back(text);
    Block readings = block(BlockKind::readings, "r", "Rebound", true);
    readings.readingsCount = 10;
    readings.calc = SeriesCalc::astmC805;
    t.blocks.push_back(readings);
    Block table = block(BlockKind::table, "tb", "Defects", true);
    table.rows = {"Spalling"};
    ColumnDef present(CellKind::yesNoNa, "present");
    present.label = "Present";
    table.columns = {present};
    table.allowAddRows = true;
    t.blocks.push_back(table);
    t.blocks.push_back(block(BlockKind::photo, "p", "Close-up", true));
    return t;
}

class RecordFormTest : public ::testing::Test {
  protected:
    RecordFormTest() {
        // The record has a fixed id and a fixed stamp, so row keys can be predicted and a later
        // change of stamp can be seen.
        record.id = "rec";
        record.updatedAt = DateTime::fromFields(2020, 1, 1);
        // Shows the form with exposure class "B1" and editing allowed.
        form.show(tmpl, "B1", true);
    }

    const FormRow& row(const QString& blockId) const {
        for (const FormRow& r : form.rows())
            if (r.blockId == blockId) return r;
        throw std::runtime_error("no row");
    }
    bool has(const char* blockId) const { return record.values().contains(blockId); }
    // Rebuilds the rows, because some row fields are checked only after a reshow.
    void reshow() { form.show(tmpl, "B1", true); }

    TestTemplate tmpl = everyKind();
    TestRecord record;
    int changes = 0;
    std::vector<const Photo*> blockPhotos;
    std::vector<QString> added;
    // The hooks count changes, give the photos for a block, and record photo requests; the fourth
    // hook is left empty. The form is declared after record and the hook state, so all of them
    // exist when it is constructed.
    RecordForm form{record, RecordForm::Hooks{
                                [this] { ++changes; },
                                [this](const QString&) { return blockPhotos; },
                                [this](const Block& b) { added.push_back(b.id); },
                                {},
                            }};
};

TEST_F(RecordFormTest, RowsFollowTheBlocksWithLabelsHelpAndSpacing) {
    ASSERT_EQ(form.rows().size(), tmpl.blocks.size());
    QStringList kinds, labels;
    for (const FormRow& r : form.rows()) {
        kinds.append(r.kind);
        labels.append(r.label);
        // A row key is the record id, the block id and the kind, as in "rec-w/number".
        EXPECT_EQ(r.key, "rec-" + r.blockId + "/" + r.kind);
        EXPECT_EQ(r.spaceAbove, r.kind == "header" ? 18 : 6);
    }
    EXPECT_EQ(kinds, QStringList({"header", "instruction", "yesNoNa", "choice", "multi", "number",
                                  "text", "readings", "table", "photo"}));
    // Headers, tables and photos carry no required mark.
    EXPECT_EQ(labels, QStringList({"Section", "Before you start", "Access *", "Grout", "Equipment",
                                   "Crack width *", "Notes", "Rebound *", "Defects", "Close-up"}));
    // An instruction joins its label and its help with a newline. The help loses its trailing
    // blanks but keeps its leading ones.
    EXPECT_EQ(row("i").text, "Before you start\n  Check the area is safe.");
    tmpl.blocks[1].label = "";
    reshow();
    // Without a label, the help text is shown exactly as stored.
    EXPECT_EQ(row("i").text, "  Check the area is safe.  ");
    EXPECT_EQ(row("yn").flagAnswer, "N");
    EXPECT_EQ(row("c").options, QStringList({"Good", "Cracked"}));
    EXPECT_TRUE(row("t").multiline);
    EXPECT_EQ(row("w").unit, "mm");
    // With nothing typed, the number row lists the band labels as a hint.
    EXPECT_EQ(row("w").message, "Minor (< 0.2 mm) · Major (> 0.5 mm)");
    EXPECT_EQ(row("w").messageTone, "hint");
    EXPECT_TRUE(row("tb").canAddRows);
    // Each block below the header is read with the header's label; the header itself is not.
    EXPECT_EQ(row("h").section, "");
    EXPECT_EQ(row("w").section, "Section");
}

TEST_F(RecordFormTest, SetStoresStampsAndCallsTheOwner) {
    form.set("yn", Json("Y"));
    EXPECT_EQ(record.values()["yn"], "Y");
    EXPECT_EQ(changes, 1);
    // Setting an answer also stamps the record's updatedAt.
    EXPECT_NE(record.updatedAt, DateTime::fromFields(2020, 1, 1));
    // Setting no value removes the key, and this still counts as a change.
    form.set("yn", std::nullopt);
    EXPECT_FALSE(has("yn"));
    EXPECT_EQ(changes, 2);
}

TEST_F(RecordFormTest, ClearingAnyAnswerRemovesItsKey) {
    form.setAnswer("yn", "N");
    form.toggleChoice("c", "Cracked");
    form.editNumber("w", "0.6");
    form.editText("t", "hairline");
    form.toggleOption("m", "Tape");
    ASSERT_TRUE(has("yn") && has("c") && has("w") && has("t") && has("m"));
    EXPECT_EQ(record.values()["w"], 0.6);

    form.setAnswer("yn", "");
    // Choosing the selected chip again clears the choice.
    form.toggleChoice("c", "Cracked");  // the selected chip again
    form.editNumber("w", "-");          // a lone minus sign is no number
    form.editText("t", "");
    form.toggleOption("m", "Tape");
    for (const char* id : {"yn", "c", "w", "t", "m"}) EXPECT_FALSE(has(id)) << id;
    // Five answers and five clears, each one a change.
    EXPECT_EQ(changes, 10);
}

TEST_F(RecordFormTest, ChoicesReplaceAndMultipleOptionsKeepTheOrderTicked) {
    form.toggleChoice("c", "Good");
    form.toggleChoice("c", "Cracked");
    EXPECT_EQ(record.values()["c"], "Cracked");
    form.toggleOption("m", "Meter");
    form.toggleOption("m", "Level");
    form.toggleOption("m", "Tape");
    form.toggleOption("m", "Level");
    // Options are kept in the order they were ticked, not the template's order. Meter, Level and
    // Tape are ticked, then Level is unticked, which leaves Meter and Tape.
    EXPECT_EQ(record.values()["m"], Json({"Meter", "Tape"}));
    // Since "maybe" is not among the control's answers, nothing is stored.
    form.setAnswer("yn", "maybe");  // not an answer of the control
    EXPECT_FALSE(has("yn"));
    reshow();
    EXPECT_EQ(row("c").value, "Cracked");
    EXPECT_EQ(row("m").selected, QStringList({"Meter", "Tape"}));
}

TEST_F(RecordFormTest, NumberAndTextFieldsKeepTheTextTypedWhileTheAnswerIsStored) {
    EXPECT_EQ(form.startText("w"), "");
    form.editNumber("w", "12.");
    EXPECT_EQ(record.values()["w"], 12.0);
    // The stored answer is 12, but the field keeps the "12." that was typed.
    EXPECT_EQ(form.startText("w"), "12.");
    form.editNumber("w", "0.1234");
    EXPECT_EQ(form.startText("w"), "0.1234");
    form.editText("t", "East face ");
    EXPECT_EQ(form.startText("t"), "East face ");

    // An answer changed elsewhere since is shown as stored.
    record.values()["w"] = 40.0;
    // The answer was changed behind the form, so the field shows the stored number instead of the
    // typed text.
    EXPECT_EQ(form.startText("w"), "40");
    record.values()["w"] = 0.1234;
    // The stored 0.1234 comes back in full, as typed earlier, not cut to three decimals.
    EXPECT_EQ(form.startText("w"), "0.1234");
    record.values()["w"] = 12.345;
    EXPECT_EQ(form.startText("w"), "12.345");
    record.values().erase("t");
    EXPECT_EQ(form.startText("t"), "");
}

TEST_F(RecordFormTest, NumberMessageFollowsTheTextInTheField) {
    form.editNumber("w", "0.6");
    reshow();
    // 0.6 falls in the open Major band, which is flagged.
    EXPECT_EQ(row("w").message, "Major (> 0.5 mm)");
    EXPECT_EQ(row("w").messageTone, "flag");
    form.editNumber("w", "0.1");
    reshow();
    EXPECT_EQ(row("w").message, "Minor (< 0.2 mm)");
    EXPECT_EQ(row("w").messageTone, "ok");
    form.editNumber("w", "-");
    reshow();
    // A lone minus sign stores nothing, so the row goes back to the hint.
    EXPECT_EQ(row("w").messageTone, "hint");
}

TEST_F(RecordFormTest, ReadingsAreAddedSplitAndRemovedByPosition) {
    EXPECT_EQ(row("r").fieldLabel, "Reading 1 of 10");
    EXPECT_TRUE(form.addReadings("r", "30, 31;32  33"));
    EXPECT_EQ(record.values()["r"], Json({30.0, 31.0, 32.0, 33.0}));
    // When no number is found, no reading is added and false is returned.
    EXPECT_FALSE(form.addReadings("r", "n/a ;"));
    EXPECT_EQ(record.values()["r"].size(), 4u);
    reshow();
    EXPECT_EQ(row("r").fieldLabel, "Reading 5 of 10");
    EXPECT_EQ(row("r").readings.size(), 4);
    EXPECT_EQ(row("r").readings[1].toMap()["text"], "2: 31");

    form.removeReading("r", 1);
    EXPECT_EQ(record.values()["r"], Json({30.0, 32.0, 33.0}));
    // A position past the end is ignored.
    form.removeReading("r", 7);  // no such reading
    EXPECT_EQ(record.values()["r"].size(), 3u);
    // Removing the first reading three times empties the series, and the key is dropped.
    for (int i = 0; i < 3; ++i) form.removeReading("r", 0);
    EXPECT_FALSE(has("r"));

    EXPECT_TRUE(form.addReadings("r", "1 2 3 4 5 6 7 8 9 10"));
    reshow();
    // With ten readings in, the expected count is reached and the label goes back to "Add
    // reading".
    EXPECT_EQ(row("r").fieldLabel, "Add reading");
}

TEST_F(RecordFormTest, PhotoBlockShowsItsPhotosAndOffersToAddOne) {
    EXPECT_TRUE(row("p").photos.isEmpty());
    EXPECT_TRUE(row("p").canAddPhoto);
    Photo photo;
    photo.fileId = "file-1";
    photo.caption = "widest";
    blockPhotos = {&photo};
    reshow();
    ASSERT_EQ(row("p").photos.size(), 1);
    EXPECT_EQ(row("p").photos[0].toMap()["fileId"], "file-1");
    form.addPhoto("p");
    // Only photo blocks ask the owner for a photo. Neither call changes an answer.
    form.addPhoto("w");  // not a photo block
    EXPECT_EQ(added, std::vector<QString>{"p"});
    EXPECT_EQ(changes, 0);
}

TEST_F(RecordFormTest, ReadOnlyFormChangesNothing) {
    record.values()["yn"] = "Y";
    // Shows the form read-only. Every edit below is ignored, including a row added to the table.
    form.show(tmpl, "B1", false);
    for (const FormRow& r : form.rows()) EXPECT_FALSE(r.editable) << r.blockId.toStdString();
    EXPECT_FALSE(row("p").canAddPhoto);
    EXPECT_FALSE(row("tb").canAddRows);
    form.setAnswer("yn", "");
    form.editNumber("w", "3");
    EXPECT_FALSE(form.addReadings("r", "3"));
    form.addPhoto("p");
    form.table("tb")->addRow();
    EXPECT_EQ(record.values(), Json({{"yn", "Y"}}));
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(added.empty());
}

TEST_F(RecordFormTest, DetachedFormNeverWritesIntoTheRecord) {
    // Once detached, the form is not editable and writes nothing, not even through set().
    form.detach();
    EXPECT_FALSE(form.editable());
    form.set("yn", Json("Y"));
    form.editText("t", "x");
    EXPECT_TRUE(record.values().empty());
    EXPECT_EQ(changes, 0);
}

TEST_F(RecordFormTest, AChangeReachesOnlyItsOwnRow) {
    QSignalSpy changed(form.rowModel(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(form.rowModel(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(form.rowModel(), &QAbstractItemModel::rowsInserted);
    // Only the number row changes: its message now follows the value, at row 5.
    form.editNumber("w", "0.6");
    reshow();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 5);
    // A text row shows nothing of its answer, so editing it leaves the model's rows untouched.
    form.editText("t", "n");  // a text's row shows nothing of its answer
    reshow();
    EXPECT_EQ(changed.count(), 1);
    // No change here rebuilds the whole model or adds rows.
    EXPECT_EQ(reset.count() + inserted.count(), 0);
}

TEST_F(RecordFormTest, PreviewWithoutExposureOrPhotoHooks) {
    TestRecord scratch;
    int previewChanges = 0;
    // A preview has only the change hook. Without the photo hooks no photo can be added, and the
    // photo list stays empty.
    RecordForm preview(scratch, {[&] { ++previewChanges; }, {}, {}, {}});
    Block cover = block(BlockKind::number, "cover", "Cover");
    cover.minByExposure = {{"B1", 40}};
    tmpl.blocks.push_back(cover);
    // An empty exposure class makes the minimum ask for the class to be set.
    preview.show(tmpl, "", true);
    const FormRow& photo = preview.rows()[9];
    EXPECT_FALSE(photo.canAddPhoto);
    EXPECT_TRUE(photo.photos.isEmpty());
    EXPECT_EQ(preview.rows().back().message,
              "set the exposure class on the structure to check this");
    preview.editNumber("cover", "10");
    // The number is still stored and the change counted, though the class is missing.
    EXPECT_EQ(scratch.values()["cover"], 10.0);
    EXPECT_EQ(previewChanges, 1);
}

TEST_F(RecordFormTest, RepeatedBlockIdsGetRowsOfTheirOwn) {
    tmpl.blocks.push_back(block(BlockKind::text, "t", "Notes again"));
    reshow();
    // The repeated id gets a row of its own. Its key takes "#1" so that it is not the same as the
    // first row's key.
    ASSERT_EQ(form.rows().size(), 11u);
    EXPECT_EQ(form.rows()[6].key, "rec-t/text");
    EXPECT_EQ(form.rows()[10].key, "rec-t/text#1");
}

}  // namespace
}  // namespace kestrova
