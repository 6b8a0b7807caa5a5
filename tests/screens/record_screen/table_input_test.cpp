// The table input: fixed and added rows, every cell kind, row names, and the texts typed into
// cells kept as typed while the table is stored underneath them.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSignalSpy>

#include "screens/record_form/record_form.h"

namespace kestrova {
namespace {

// Builds a table column of the given kind with its label set.
ColumnDef column(CellKind kind, const QString& id, const QString& label) {
    ColumnDef c(kind, id);
    c.label = label;
    return c;
}

class TableInputTest : public ::testing::Test {
  protected:
    // One table block with two fixed rows, added rows allowed and one column of each cell kind.
    TableInputTest() {
        Block faces(BlockKind::table, "faces");
        faces.label = "Surfaces checked";
        faces.rows = {"Top face", "Side face 1"};
        faces.allowAddRows = true;
        ColumnDef sound = column(CellKind::choice, "sound", "Sound");
        sound.options = {"Solid", "Hollow"};
        ColumnDef depth = column(CellKind::number, "depth", "Depth");
        depth.unit = "mm";
        faces.columns = {column(CellKind::check, "checked", "Checked"), sound,
                         column(CellKind::yesNoNa, "wet", "Wet"), depth,
                         column(CellKind::text, "ref", "Photo ref")};
        tmpl.blocks.push_back(faces);
        record.id = "rec";
        // Shows the form for the template on the empty record, which builds the table input.
        form.show(tmpl, "", true);
    }

    TableInputModel& table() { return *form.table("faces"); }
    // The stored table answer under the block id, as an object with a "rows" array.
    const Json& stored() { return record.values()["faces"]; }
    // The cells object of the given stored row.
    Json cells(int row) { return stored()["rows"][static_cast<std::size_t>(row)]["cells"]; }

    TestTemplate tmpl;
    TestRecord record;
    // Counts change notifications from the form; the first callback given to the form adds one
    // each time.
    int changes = 0;
    // Declared last so the record and counter it uses exist before it is built.
    RecordForm form{record, {[this] { ++changes; }, {}, {}, {}}};
};

// Fixed rows take the keys r0 and r1; each cell edit stores its value under the column id.
TEST_F(TableInputTest, EveryCellKindStoresItsValueAndClearingRemovesTheCell) {
    TableInputModel& t = table();
    EXPECT_EQ(t.columns().size(), 5);
    t.setChecked("r0", "checked", true);
    t.toggleChoice("r0", "sound", "Hollow");
    t.setAnswer("r0", "wet", "NA");
    t.editCell("r0", "depth", "25");
    t.editCell("r1", "ref", "IMG 12");
    EXPECT_EQ(cells(0),
              Json({{"checked", true}, {"sound", "Hollow"}, {"wet", "NA"}, {"depth", 25.0}}));
    EXPECT_EQ(cells(1), Json({{"ref", "IMG 12"}}));
    EXPECT_EQ(t.startText("r0", "depth"), "25");
    // Five edits give five change notifications.
    EXPECT_EQ(changes, 5);

    t.setChecked("r0", "checked", false);
    t.toggleChoice("r0", "sound", "Hollow");
    t.setAnswer("r0", "wet", "");
    // A dash in a number cell clears it, just like the empty texts and the unset values above.
    t.editCell("r0", "depth", "-");
    t.editCell("r1", "ref", "");
    EXPECT_EQ(cells(0), Json::object());
    EXPECT_EQ(cells(1), Json::object());
    // The rows stay, with no cells: the answer is still stored.
    EXPECT_EQ(stored()["rows"].size(), 2u);
}

// The stored number follows each parsed text while the typed text itself is kept.
TEST_F(TableInputTest, NumberCellKeepsTheTextTypedAndStoresTheNumber) {
    TableInputModel& t = table();
    t.editCell("r0", "depth", "2");
    t.editCell("r0", "depth", "25");
    EXPECT_EQ(cells(0)["depth"], 25.0);
    t.editCell("r0", "depth", "25.");
    // "25." parses to 25, so the stored value stays 25.0.
    EXPECT_EQ(cells(0)["depth"], 25.0);
    // Shown again (the input scrolled away and back), the field holds what was typed.
    form.show(tmpl, "", true);
    // Showing again reuses the same table model rather than building a new one.
    EXPECT_EQ(form.table("faces"), &t);
    EXPECT_EQ(t.startText("r0", "depth"), "25.");
}

TEST_F(TableInputTest, RowsAreReadOnceThenChangedInPlace) {
    // Stores an answer for the fixed row r1 and one added row a1 before the input is first built.
    record.values()["faces"] = {
        {"rows",
         {{{"id", "r1"}, {"label", "Side face 1"}, {"cells", {{"ref", "7"}}}},
          {{"id", "a1"}, {"label", "Plinth"}, {"cells", {{"depth", 3.5}}}, {"added", true}}}}};
    TableInputModel& t = table();
    const auto& rows = t.rowModel()->rows();
    // Three rows: r0 from the template with no stored answer, r1 with its stored cells and the
    // added a1.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].key, "r0");
    EXPECT_EQ(rows[1].cells.value("ref"), "7");
    EXPECT_EQ(rows[2].label, "Plinth");
    EXPECT_TRUE(rows[2].added);
    EXPECT_EQ(t.startText("a1", "depth"), "3.5");
    EXPECT_EQ(t.startText("r1", "ref"), "7");

    // A later change of the stored answer does not reach an input already shown.
    record.values().erase("faces");
    form.show(tmpl, "", true);
    EXPECT_EQ(t.rowModel()->rows().size(), 3u);
}

TEST_F(TableInputTest, AddedRowsAreNamedAndRemoved) {
    TableInputModel& t = table();
    QSignalSpy inserted(t.rowModel(), &QAbstractItemModel::rowsInserted);
    t.addRow();
    ASSERT_EQ(t.rows().size(), 3u);
    const GridRow added = t.rows().back();
    // Added row ids are "a" followed by eight hex digits.
    EXPECT_TRUE(QRegularExpression("^a[0-9a-f]{8}$").match(added.id).hasMatch())
        << added.id.toStdString();
    EXPECT_TRUE(added.added);
    EXPECT_EQ(inserted.count(), 1);

    QSignalSpy changed(t.rowModel(), &QAbstractItemModel::dataChanged);
    t.renameRow(added.id, "Plinth");
    EXPECT_EQ(stored()["rows"][2]["label"], "Plinth");
    EXPECT_EQ(stored()["rows"][2]["added"], true);
    EXPECT_EQ(changed.count(), 1);
    // Renaming a fixed row changes nothing.
    t.renameRow("r0", "Bottom");  // fixed rows keep their names
    EXPECT_EQ(t.rows()[0].label, "Top face");

    // Removing a fixed row is refused; removing the added row shrinks both the model and the
    // stored rows to two.
    t.removeRow("r0");
    EXPECT_EQ(t.rows().size(), 3u);
    t.removeRow(added.id);
    EXPECT_EQ(t.rows().size(), 2u);
    EXPECT_EQ(stored()["rows"].size(), 2u);
}

TEST_F(TableInputTest, ChangedBlockKeepsTheAnswersTypedInItsRows) {
    TableInputModel& t = table();
    QSignalSpy columns(&t, &TableInputModel::columnsChanged);
    t.editCell("r1", "ref", "IMG 3");
    // Adds a fixed row and drops the last column, then shows the changed template.
    tmpl.blocks[0].rows.append("Side face 2");
    tmpl.blocks[0].columns.pop_back();
    form.show(tmpl, "", true);
    // The column change is signalled once, and the text typed in r1 survives.
    EXPECT_EQ(columns.count(), 1);
    ASSERT_EQ(t.rows().size(), 3u);
    EXPECT_EQ(t.rows()[2].label, "Side face 2");
    EXPECT_EQ(t.startText("r1", "ref"), "IMG 3");
    form.show(tmpl, "", true);
    // Showing the same template again sends no further column signal.
    EXPECT_EQ(columns.count(), 1);
}

}  // namespace
}  // namespace kestrova
