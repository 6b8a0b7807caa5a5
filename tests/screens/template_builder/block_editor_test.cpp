// The block editor's controller and its dialogs: the flag chips, numbers through their texts,
// bands kept sorted, columns, the label rule of "Done", and the fields of hidden sections
// passing through.
#include <gtest/gtest.h>

#include <QTest>

#include "fakes.h"
#include "screens/template_builder/band_dialog.h"
#include "screens/template_builder/block_editor.h"
#include "screens/template_builder/block_list.h"
#include "screens/template_builder/block_texts.h"
#include "screens/template_builder/column_dialog.h"

namespace kestrova {
namespace {

using testing::FakeDialogs;
using testing::Harness;

// Fixture for the block editor's controller: each test opens an editor over a Block and reads the
// edited block back from the most recently pushed future.
class BlockEditorTest : public ::testing::Test {
  protected:
    Harness h;

    // Ownership of the new editor passes through the unique_ptr; the returned reference is what
    // the tests drive.
    BlockEditor& open(const Block& block) {
        BlockEditor& editor = h.show(std::make_unique<BlockEditor>(*h.scope, block));
        return editor;
    }
    // The chips as shown, with "*" after the selected one.
    QStringList chips(BlockEditor& editor) {
        // Settles before reading, so the rows reflect the last setter called. A selected chip gets
        // a trailing "*", so {"No flag*"} means nothing is flagged yet.
        h.settle();
        QStringList shown;
        for (const FlagChip& chip : editor.flagChips()->rows())
            shown.append(chip.text + (chip.selected ? "*" : ""));
        return shown;
    }
    QStringList listed(KeyedRows<EditorListRow>* rows) {
        h.settle();
        QStringList shown;
        // Each row renders as "title: subtitle", for example "Minor: Below 0.2" for a band or
        // "Present: Text" for a column.
        for (const EditorListRow& row : rows->rows()) shown.append(row.title + ": " + row.subtitle);
        return shown;
    }
    // The block the editor closed with, or none.
    std::optional<Block> closedWith() {
        // Waits up to 5000 ms. A future that never finishes, or one whose value does not convert
        // to a Block (as after leaving without "Done"), gives nullopt.
        const QFuture<QVariant> future = h.pushed.back();
        if (!QTest::qWaitFor([&] { return future.isFinished(); }, 5000)) return std::nullopt;
        const QVariant value = future.result();
        if (!value.canConvert<Block>()) return std::nullopt;
        return value.value<Block>();
    }
    // Scripts the band dialog: the fields as the user fills them, then "OK".
    void answerBand(const QString& label, const QString& upTo, bool flag = false) {
        // Captures by value because the callback runs later, when the editor opens the dialog.
        // Returning true stands for pressing "OK".
        h.dialogs->answerWith([=](DialogRequest& request) {
            // The cast gives null if the dialog's model is of another type, so this helper only
            // suits the band dialog.
            auto* model = qobject_cast<BandDialogModel*>(request.model.get());
            model->setLabel(label);
            model->setUpTo(upTo);
            model->setFlag(flag);
            return QVariant(true);
        });
    }
    // The fill callback runs while the dialog is open, so any EXPECT inside it checks the dialog's
    // state as opened, before and after the scripted edits.
    void answerColumn(const std::function<void(ColumnDialogModel&)>& fill) {
        h.dialogs->answerWith([=](DialogRequest& request) {
            fill(*qobject_cast<ColumnDialogModel*>(request.model.get()));
            return QVariant(true);
        });
    }
};

TEST_F(BlockEditorTest, ChoiceChipsFollowTheOptionsAsTyped) {
    // A choice block starts with only "No flag", selected, because there are no options yet.
    BlockEditor& editor = open(Block(BlockKind::choice));
    EXPECT_EQ(editor.title(), "Pick one option");
    EXPECT_EQ(chips(editor), QStringList({"No flag*"}));
    // Each call replaces the whole options text. The chips are rebuilt from it with "No flag"
    // always first.
    editor.setOptions("Minor");
    EXPECT_EQ(chips(editor), QStringList({"No flag*", "Minor"}));
    editor.setOptions("Minor\nModerate\nMajor");
    EXPECT_EQ(chips(editor), QStringList({"No flag*", "Minor", "Moderate", "Major"}));
    // Chip indexes count "No flag" as 0, so 3 is the third option, "Major".
    editor.chooseFlag(3);
    EXPECT_EQ(chips(editor), QStringList({"No flag", "Minor", "Moderate", "Major*"}));

    editor.setLabel("Severity");
    editor.done();
    const auto block = closedWith();
    ASSERT_TRUE(block);
    // The options come back as separate lines, and the flag is stored as the option's text rather
    // than its index.
    EXPECT_EQ(block->options, QStringList({"Minor", "Moderate", "Major"}));
    EXPECT_EQ(block->flagAnswer, "Major");
    EXPECT_EQ(describeBlock(*block), "Pick one option · Minor / Moderate / Major · flag if Major");
}

TEST_F(BlockEditorTest, AnOptionTypedTwiceIsShownAndRefusedUntilFixed) {
    // Both list kinds refuse a repeated option, but only the choice kind shows flag chips.
    for (const BlockKind kind : {BlockKind::choice, BlockKind::multi}) {
        SCOPED_TRACE(enumName(kind).toStdString());
        BlockEditor& editor = open(Block(kind));
        editor.setLabel("Severity");
        // The third line splits at its comma, giving four options, with "Minor" at positions 1 and
        // 3.
        editor.setOptions("Minor\nMajor\nMinor, Moderate");
        EXPECT_EQ(editor.optionsError(), "\"Minor\" is already in the list.");
        if (kind == BlockKind::choice) {
            // Every chip shows, each with a key of its own, and the later ones can be chosen.
            EXPECT_EQ(chips(editor),
                      QStringList({"No flag*", "Minor", "Major", "Minor", "Moderate"}));
            // Index 4 is "Moderate". It stays selectable although the repeated "Minor" comes
            // before it, because every chip has its own key.
            editor.chooseFlag(4);
            EXPECT_EQ(chips(editor),
                      QStringList({"No flag", "Minor", "Major", "Minor", "Moderate*"}));
        }
        editor.done();
        h.settle();
        // "Done" is refused: the options error is shown as a message, and the editor stays on top
        // of the navigator.
        EXPECT_EQ(h.scope->messages()->text(), "\"Minor\" is already in the list.");
        EXPECT_EQ(h.scope->navigator()->top(), &editor);

        // Editing one of the two: the chips follow, with no chip left over.
        editor.setOptions("Minor\nMajor\nMinr, Moderate");
        EXPECT_TRUE(editor.optionsError().isEmpty());
        if (kind == BlockKind::choice) {
            EXPECT_EQ(chips(editor),
                      QStringList({"No flag", "Minor", "Major", "Minr", "Moderate*"}));
        }
        h.scope->messages()->dismiss();
        editor.done();
        // With the error gone, "Done" closes the editor with all four options in the typed order.
        const auto block = closedWith();
        ASSERT_TRUE(block);
        EXPECT_EQ(block->options, QStringList({"Minor", "Major", "Minr", "Moderate"}));
    }
}

TEST_F(BlockEditorTest, RepeatedOptionsOfAHiddenSectionPassThrough) {
    // A number block does not show the options section, so its repeated options are neither
    // checked nor changed.
    Block number(BlockKind::number);
    number.label = "Cover";
    number.options = {"a", "a"};
    BlockEditor& editor = open(number);
    EXPECT_TRUE(editor.optionsError().isEmpty());
    editor.done();
    const auto block = closedWith();
    ASSERT_TRUE(block);
    EXPECT_EQ(block->options, QStringList({"a", "a"}));
}

TEST_F(BlockEditorTest, YesNoQuestionFlagsNAAsStored) {
    Block question(BlockKind::yesNoNa);
    question.label = "Corrosion";
    // The stored answers are "Y", "N" and "NA". The third chip is labelled "N/A" but saves as
    // "NA".
    question.flagAnswer = "Y";
    BlockEditor& editor = open(question);
    EXPECT_EQ(chips(editor), QStringList({"No flag", "Y*", "N", "N/A"}));
    editor.chooseFlag(3);
    EXPECT_EQ(chips(editor), QStringList({"No flag", "Y", "N", "N/A*"}));
    editor.done();
    const auto block = closedWith();
    ASSERT_TRUE(block);
    EXPECT_EQ(block->flagAnswer, "NA");
}

TEST_F(BlockEditorTest, NoFlagClearsTheAnswer) {
    Block question(BlockKind::yesNoNa);
    question.label = "Corrosion";
    question.flagAnswer = "N";
    BlockEditor& editor = open(question);
    // Index 0 ("No flag") clears the answer to nullopt. result() reads the block without closing
    // the editor.
    editor.chooseFlag(0);
    EXPECT_EQ(chips(editor), QStringList({"No flag*", "Y", "N", "N/A"}));
    EXPECT_EQ(editor.result().flagAnswer, std::nullopt);
}

// lines() splits at commas and at any line break (including \r\n), trims each piece and drops the
// empty ones, so blank or comma-only text gives an empty list.
TEST(BlockTextsTest, LinesSplitAtBreaksAndCommas) {
    struct Case {
        QString text;
        QStringList pieces;
    };
    const Case cases[] = {
        {"Minor, hairline", {"Minor", "hairline"}},
        {"  Minor \n\n Moderate\r\nMajor  ", {"Minor", "Moderate", "Major"}},
        {" , \n ", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(blockTexts::lines(c.text), c.pieces) << c.text.toStdString();
    // commaPieces() splits only at commas: "Major\nhigh" stays one piece, while the blank piece
    // between two commas is dropped.
    EXPECT_EQ(blockTexts::commaPieces("Minor, Moderate, ,Major\nhigh"),
              QStringList({"Minor", "Moderate", "Major\nhigh"}));
}

TEST_F(BlockEditorTest, NumbersShowAndComeBackThroughTheirDecimals) {
    Block number(BlockKind::number);
    number.label = "Crack width";
    number.flagAbove = 0.123456;
    number.flagBelow = 5.0;
    number.minByExposure = {{"B1", 40.5}, {"C1", 12.3456}};
    BlockEditor& editor = open(number);
    // Numbers are shown shortened: 0.123456 shows as "0.1235" and 5.0 as "5".
    EXPECT_EQ(editor.above(), "0.1235");
    EXPECT_EQ(editor.below(), "5");
    QStringList minimums;
    // All seven exposure classes are listed in a fixed order from A1 to U, with an empty minimum
    // where none is stored. 12.3456 shows as "12.346".
    for (const ExposureField& field : editor.exposure()->rows())
        minimums.append(field.key + "=" + field.minimum);
    EXPECT_EQ(minimums, QStringList({"A1=", "A2=", "B1=40.5", "B2=", "C1=12.346", "C2=", "U="}));

    // The result is read back from the shown texts, so it holds the shortened values (0.1235
    // rather than 0.123456), and classes left empty are omitted.
    const Block back = editor.result();
    EXPECT_EQ(back.flagAbove, 0.1235);
    EXPECT_EQ(back.flagBelow, 5.0);
    EXPECT_EQ(back.minByExposure, (std::vector<ExposureMinimum>{{"B1", 40.5}, {"C1", 12.346}}));
}

TEST_F(BlockEditorTest, TextsThatAreNotNumbersLeaveValuesUnsetWithoutAMessage) {
    Block number(BlockKind::readings);
    number.label = "Rebound";
    number.flagAbove = 50;
    number.readingsCount = 10;
    number.minByExposure = {{"A1", 20}};
    BlockEditor& editor = open(number);
    // A text that is not a number unsets its value without any message. " -2.5 " is trimmed and
    // read as -2.5.
    editor.setAbove("abc");
    editor.setBelow(" -2.5 ");
    editor.setCount("ten");
    // "x" drops A1's stored minimum entirely, and "7" adds a minimum for U. Only U remains in the
    // result.
    editor.setMinimum("A1", "x");
    editor.setMinimum("U", "7");
    editor.done();
    const auto block = closedWith();
    ASSERT_TRUE(block);
    EXPECT_EQ(block->flagAbove, std::nullopt);
    EXPECT_EQ(block->flagBelow, -2.5);
    EXPECT_EQ(block->readingsCount, std::nullopt);
    EXPECT_EQ(block->minByExposure, (std::vector<ExposureMinimum>{{"U", 7}}));
    EXPECT_TRUE(h.scope->messages()->text().isEmpty());
}

TEST_F(BlockEditorTest, BandsAreKeptSortedWithTheTopBandLast) {
    Block width(BlockKind::number);
    width.label = "Crack width";
    BlockEditor& editor = open(width);
    // An empty "up to" makes a top band with no limit. It is kept last and listed as "Everything
    // above".
    answerBand("Major", "");
    editor.editBand();
    answerBand("Minor", "0.2");
    editor.editBand();
    // The label is trimmed to "Moderate". The flag adds " · flagged" to the subtitle, and the 0.5
    // limit places this band between 0.2 and the top band.
    answerBand(" Moderate ", "0.5", true);
    editor.editBand();
    h.settle(editor);
    EXPECT_EQ(listed(editor.bands()),
              QStringList({"Minor: Below 0.2", "Moderate: Below 0.5 · flagged",
                           "Major: Everything above"}));

    answerBand("Minor", "0.6");  // edited past the next limit: sorted again
    // Editing index 0 (Minor) to 0.6 puts it past Moderate's 0.5, so the list is sorted again and
    // Minor moves to the second place.
    editor.editBand(0);
    h.settle(editor);
    EXPECT_EQ(listed(editor.bands()), QStringList({"Moderate: Below 0.5 · flagged",
                                                   "Minor: Below 0.6", "Major: Everything above"}));

    editor.editBand(1);  // dismissed: nothing changes
    h.settle(editor);
    EXPECT_EQ(editor.bandList().size(), 3u);
    // The last dialog asked for is the band dialog's QML file, which confirms that the edit opened
    // the dialog.
    EXPECT_EQ(h.dialogs->asked.back().dialog, "screens/template_builder/BandDialog.qml");
}

TEST_F(BlockEditorTest, RemovingABandDoesNotSort) {
    Block width(BlockKind::number);
    width.label = "Crack width";
    // These bands are stored out of order. Removing one keeps the order of the rest, so the top
    // band stays first.
    width.bands = {Band{std::nullopt, "Top", false}, Band{0.5, "B", false}, Band{0.2, "A", false}};
    BlockEditor& editor = open(width);
    editor.removeBand(1);
    EXPECT_EQ(listed(editor.bands()), QStringList({"Top: Everything above", "A: Below 0.2"}));
}

TEST(BandDialogTest, NeedsANameAndReadsTheLimit) {
    // A new band has no name, so it cannot be accepted. A name of spaces counts as none.
    BandDialogModel fresh(std::nullopt);
    EXPECT_FALSE(fresh.canAccept());
    fresh.setLabel("   ");
    EXPECT_FALSE(fresh.canAccept());
    fresh.setLabel(" Top ");
    // A limit that is not a number is accepted and leaves the band without a limit; the label is
    // trimmed to "Top".
    fresh.setUpTo("abc");
    EXPECT_TRUE(fresh.canAccept());
    EXPECT_EQ(fresh.result(), (Band{std::nullopt, "Top", false}));

    BandDialogModel held(Band{0.123456, "Minor", true});
    // An existing band's limit is shown shortened in the same way as the editor's numbers.
    EXPECT_EQ(held.upTo(), "0.1235");
    EXPECT_TRUE(held.flag());

    FakeDialogs dialogs;
    dialogs.answerWith([](DialogRequest& request) {
        qobject_cast<BandDialogModel*>(request.model.get())->setLabel(" ");
        return QVariant(true);  // "OK" with no name does nothing
    });
    dialogs.answer(false);
    // Both calls give nullopt: once for "OK" pressed with a blank name, once for the dialog
    // answered false.
    EXPECT_EQ(askBand(dialogs, std::nullopt).result(), std::nullopt);
    EXPECT_EQ(askBand(dialogs, std::nullopt).result(), std::nullopt);
}

TEST_F(BlockEditorTest, ColumnsAreAddedEditedAndRemoved) {
    Block grid(BlockKind::table);
    grid.label = "Defects";
    BlockEditor& editor = open(grid);
    answerColumn([](ColumnDialogModel& m) {
        // A new column's dialog is titled "Add column". The label is trimmed, and the unit is set
        // on a pick-one column to check that it is ignored there.
        EXPECT_EQ(m.title(), "Add column");
        m.setLabel(" Severity ");
        m.setKind(static_cast<int>(CellKind::choice));
        m.setUnit("mm");  // not asked for a pick-one column
        // The options split at commas and the blank piece is dropped, giving Minor, Moderate,
        // Major.
        m.setOptions("Minor, Moderate, ,Major");
    });
    editor.editColumn();
    answerColumn([](ColumnDialogModel& m) {
        m.setLabel("Present");
        m.setKind(static_cast<int>(CellKind::yesNoNa));
    });
    editor.editColumn();
    h.settle(editor);
    EXPECT_EQ(
        listed(editor.columns()),
        QStringList({"Severity: Pick one · Minor / Moderate / Major", "Present: Y / N / N/A"}));
    const QString severityId = editor.columnList()[0].id;
    // A new column gets an 8-character id. It is kept here to check that editing does not change
    // it.
    EXPECT_EQ(severityId.size(), 8);

    answerColumn([](ColumnDialogModel& m) {
        EXPECT_EQ(m.title(), "Edit column");
        // When reopened, the options are joined back with ", ". The unit field is hidden for a
        // pick-one column until the kind becomes a number.
        EXPECT_EQ(m.options(), "Minor, Moderate, Major");
        EXPECT_FALSE(m.showsUnit());
        m.setKind(static_cast<int>(CellKind::number));
        EXPECT_TRUE(m.showsUnit());
        m.setUnit(" mm ");
    });
    editor.editColumn(0);
    h.settle(editor);
    const ColumnDef& edited = editor.columnList()[0];
    EXPECT_EQ(edited.id, severityId);
    EXPECT_EQ(edited.kind, CellKind::number);
    // After the kind changes to number, the options are dropped and the unit is stored trimmed, as
    // "mm".
    EXPECT_TRUE(edited.options.isEmpty());
    EXPECT_EQ(edited.unit, "mm");

    editor.removeColumn(0);
    EXPECT_EQ(listed(editor.columns()), QStringList({"Present: Y / N / N/A"}));
}

TEST(ColumnDialogTest, AHeadingOfAnotherColumnOrAnOptionTwiceIsRefused) {
    // The second argument lists the headings of the other columns. The new label is trimmed before
    // it is compared with them.
    ColumnDialogModel model(std::nullopt, {"Present", "Severity"});
    model.setLabel(" Severity ");
    EXPECT_EQ(model.headingError(), "\"Severity\" is already a column.");
    EXPECT_FALSE(model.canAccept());
    model.setLabel("Extent");
    EXPECT_TRUE(model.headingError().isEmpty());
    EXPECT_TRUE(model.canAccept());

    model.setOptions("Minor, Major, Minor");
    // Repeated options are only checked for a pick-one column, because other kinds do not keep
    // options.
    EXPECT_TRUE(model.optionsError().isEmpty());  // not a pick-one column: not kept
    model.setKind(static_cast<int>(CellKind::choice));
    EXPECT_EQ(model.optionsError(), "\"Minor\" is already in the list.");
    EXPECT_FALSE(model.canAccept());
    model.setOptions("Minor, Major");
    EXPECT_TRUE(model.canAccept());
}

TEST_F(BlockEditorTest, AStoredTableWithAHeadingTwiceIsRefusedUntilOneIsRenamed) {
    Block grid(BlockKind::table);
    grid.label = "Defects";
    // Two stored columns share the heading "Present". Opening the editor does not refuse them;
    // pressing "Done" does.
    grid.columns = {ColumnDef(CellKind::text, "c1"), ColumnDef(CellKind::text, "c2")};
    grid.columns[0].label = "Present";
    grid.columns[1].label = "Present";
    BlockEditor& editor = open(grid);

    editor.done();
    h.settle();
    EXPECT_EQ(h.scope->messages()->text(), "\"Present\" is already a column.");
    EXPECT_EQ(h.scope->navigator()->top(), &editor);
    h.scope->messages()->dismiss();

    // The other column has the heading: OK gives nothing until it is changed.
    answerColumn([](ColumnDialogModel& m) {
        // The dialog for column 0 already shows the clash with column 1, so "OK" leaves the column
        // unchanged.
        EXPECT_EQ(m.headingError(), "\"Present\" is already a column.");
        EXPECT_FALSE(m.canAccept());
    });
    editor.editColumn(0);
    h.settle(editor);
    EXPECT_EQ(editor.columnList()[0].label, "Present");
    answerColumn([](ColumnDialogModel& m) { m.setLabel("Extent"); });
    editor.editColumn(0);
    h.settle(editor);
    // Renaming column 0 ends the clash; the columns keep their positions.
    EXPECT_EQ(listed(editor.columns()), QStringList({"Extent: Text", "Present: Text"}));

    editor.done();
    const auto block = closedWith();
    ASSERT_TRUE(block);
    EXPECT_EQ(block->columns.size(), 2u);
}

TEST(ColumnDialogTest, OkWithoutAHeadingGivesNothing) {
    FakeDialogs dialogs;
    dialogs.answer(true);
    // The dialog's "OK" with an empty heading gives nullopt, and a fresh column defaults to the
    // text kind.
    EXPECT_EQ(askColumn(dialogs, std::nullopt).result(), std::nullopt);
    ColumnDialogModel model(std::nullopt);
    EXPECT_FALSE(model.canAccept());
    EXPECT_EQ(model.kind(), static_cast<int>(CellKind::text));
}

TEST_F(BlockEditorTest, AnInstructionNeedsNoLabelAHeaderDoes) {
    BlockEditor& header = open(Block(BlockKind::header));
    // A header's label field is captioned "Header text". A label of spaces counts as missing, so
    // "Done" is refused.
    EXPECT_EQ(header.labelCaption(), "Header text");
    header.setLabel("   ");
    header.done();
    h.settle();
    EXPECT_EQ(h.scope->messages()->text(), "Give it a label.");
    EXPECT_EQ(h.scope->navigator()->top(), &header);
    // The header editor is closed, so the instruction editor opened next is the one on top.
    h.scope->navigator()->close(&header);
    h.scope->messages()->dismiss();

    Block note(BlockKind::instruction);
    note.help = "Wet the surface first.";
    // An instruction with no label is accepted, and its help text is kept as stored.
    BlockEditor& instruction = open(note);
    EXPECT_EQ(instruction.labelCaption(), "Label");
    instruction.done();
    const auto block = closedWith();
    ASSERT_TRUE(block);
    EXPECT_EQ(block->help, "Wet the surface first.");
    EXPECT_TRUE(h.scope->messages()->text().isEmpty());
}

TEST_F(BlockEditorTest, FieldsOfHiddenSectionsPassThroughTheirTexts) {
    // A text block does not show the options, limits or table sections. The fields of those
    // sections are still normalised on "Done": the label and rows are trimmed, options are split
    // at commas and numbers are shortened.
    Block odd(BlockKind::text, "keepme");
    odd.label = " Notes ";
    odd.multiline = true;
    odd.options = {"a, b", "c"};
    odd.flagAbove = 0.123456;
    odd.readingsCount = 7;
    odd.calc = SeriesCalc::astmC805;
    odd.bands = {Band{1.0, "Low", true}};
    odd.columns = {ColumnDef(CellKind::check, "col1")};
    odd.rows = {"r1", " r2 "};
    odd.allowAddRows = true;
    odd.flagAnswer = "x";
    odd.minByExposure = {{"C2", 12.3456}};
    BlockEditor& editor = open(odd);
    EXPECT_FALSE(editor.showsOptions() || editor.showsLimits() || editor.showsTable());
    editor.done();
    const auto block = closedWith();
    ASSERT_TRUE(block);
    // The id given to the Block constructor survives the edit.
    EXPECT_EQ(block->id, "keepme");
    EXPECT_EQ(block->kind, BlockKind::text);
    EXPECT_EQ(block->label, "Notes");
    EXPECT_TRUE(block->multiline);
    EXPECT_EQ(block->options, QStringList({"a", "b", "c"}));
    EXPECT_EQ(block->flagAbove, 0.1235);
    EXPECT_EQ(block->readingsCount, 7);
    EXPECT_EQ(block->calc, SeriesCalc::astmC805);
    EXPECT_EQ(block->bands, odd.bands);
    EXPECT_EQ(block->columns, odd.columns);
    EXPECT_EQ(block->rows, QStringList({"r1", "r2"}));
    EXPECT_TRUE(block->allowAddRows);
    EXPECT_EQ(block->flagAnswer, "x");
    EXPECT_EQ(block->minByExposure, (std::vector<ExposureMinimum>{{"C2", 12.346}}));
}

TEST_F(BlockEditorTest, LeavingWithoutDoneGivesNothing) {
    Block number(BlockKind::number);
    number.label = "Cover";
    BlockEditor& editor = open(number);
    editor.setLabel("Changed");
    // back() closes the editor with an invalid result, whatever was typed. No dialog is asked
    // before leaving.
    editor.back();
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.pushed.back().isFinished(); }, 5000));
    EXPECT_FALSE(h.pushed.back().result().isValid());
    EXPECT_TRUE(h.dialogs->asked.empty());
}

}  // namespace
}  // namespace kestrova
