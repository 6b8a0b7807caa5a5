// The "Add structures" dialog's rules: one name or a numbered run of at most 200, the preview
// line, when "Add" is enabled, and what the dialog gives.
#include <gtest/gtest.h>

#include "fakes.h"
#include "models/futures.h"
#include "widgets/add_structures.h"

namespace kestrova {
namespace {

// A model made with 4 names its single structure from that number. Switching to a run starts the
// run there and ends it five later, so six names; the preview lists the first four, then "..." and
// the last.
TEST(AddStructuresModelTest, StartsOnOneNameFromTheStartNumber) {
    AddStructuresModel model(4);
    EXPECT_FALSE(model.runMode());
    EXPECT_EQ(model.name(), "P4");
    EXPECT_EQ(model.names(), QStringList({"P4"}));
    EXPECT_TRUE(model.canAdd());
    EXPECT_EQ(model.type(), "Concrete pedestal");

    model.setRunMode(true);
    EXPECT_EQ(model.prefix(), "P");
    EXPECT_EQ(model.from(), "4");
    EXPECT_EQ(model.to(), "9");
    EXPECT_EQ(model.preview(), "Adds 6: P4, P5, P6, P7 ... P9");
}

TEST(AddStructuresModelTest, NumberedRunGivesItsNamesOrNone) {
    struct Case {
        const char* prefix;
        const char* from;
        const char* to;
        int count;
        const char* preview;
    };
    // Up to four names are listed in full; more show the first four, "..." and the last. Prefix
    // and numbers are trimmed, and an empty prefix leaves bare numbers. A run over 200, a backward
    // run, or a number that is empty, negative, fractional or too large gives no names.
    const Case cases[] = {
        {"P", "3", "5", 3, "Adds 3: P3, P4, P5"},
        {"P", "1", "5", 5, "Adds 5: P1, P2, P3, P4 ... P5"},
        {"P", "1", "4", 4, "Adds 4: P1, P2, P3, P4"},
        {"P", "7", "7", 1, "Adds 1: P7"},
        {"P", "1", "200", 200, "Adds 200: P1, P2, P3, P4 ... P200"},
        {" Pier ", " 9 ", "10", 2, "Adds 2: Pier9, Pier10"},
        {"", "1", "2", 2, "Adds 2: 1, 2"},
        {"P", "1", "201", 0, "Check the numbers."},
        {"P", "5", "4", 0, "Check the numbers."},
        {"P", "", "4", 0, "Check the numbers."},
        {"P", "1", "x", 0, "Check the numbers."},
        {"P", "-2", "1", 0, "Check the numbers."},
        {"P", "1.5", "3", 0, "Check the numbers."},
        {"P", "99999999999", "99999999999", 0, "Check the numbers."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + "|" + c.from + "|" + c.to);
        AddStructuresModel model(1);
        model.setRunMode(true);
        model.setPrefix(c.prefix);
        model.setFrom(c.from);
        model.setTo(c.to);
        EXPECT_EQ(model.names().size(), c.count);
        EXPECT_EQ(model.preview(), c.preview);
        // Add is enabled exactly when the run yields at least one name.
        EXPECT_EQ(model.canAdd(), c.count > 0);
    }
}

TEST(AddStructuresModelTest, OneNameIsTrimmedAndAnEmptyOneCannotBeAdded) {
    AddStructuresModel model(1);
    model.setName("  Beam B2 ");
    EXPECT_EQ(model.names(), QStringList({"Beam B2"}));
    EXPECT_TRUE(model.canAdd());
    model.setName("");
    EXPECT_FALSE(model.canAdd());
    model.setName("   ");
    EXPECT_FALSE(model.canAdd());
    // The run's fields do not count in "One" mode, nor the name in a run.
    model.setTo("0");
    EXPECT_FALSE(model.canAdd());
    // Back in run mode, the defaults of a model made with 1 apply, so the prefix is P and the run
    // starts at 1; the "3" set here ends it.
    model.setRunMode(true);
    model.setTo("3");
    EXPECT_EQ(model.names(), QStringList({"P1", "P2", "P3"}));
}

TEST(AddStructuresModelTest, TypeStaysAcrossModesAndIgnoresIndexesOutOfRange) {
    AddStructuresModel model(1);
    EXPECT_EQ(model.types().first(), "Concrete pedestal");
    EXPECT_EQ(model.types().last(), "Other");
    // Index 4 of the type list is "Beam", and the choice survives a round trip through run mode.
    // Indexes past either end are ignored rather than clamped.
    model.setTypeIndex(4);
    model.setRunMode(true);
    model.setRunMode(false);
    EXPECT_EQ(model.type(), "Beam");
    model.setTypeIndex(10);
    model.setTypeIndex(-1);
    EXPECT_EQ(model.type(), "Beam");
}

TEST(AddStructuresModelTest, EveryEditIsAnnounced) {
    AddStructuresModel model(1);
    int changes = 0;
    QObject::connect(&model, &AddStructuresModel::changed, [&] { ++changes; });
    model.setName("P1");  // unchanged
    model.setName("P2");
    model.setPrefix("Q");
    model.setFrom("2");
    model.setTo("3");
    model.setRunMode(true);
    model.setTypeIndex(2);
    // Setting the name to the "P1" it already holds emits nothing, and each of the six other
    // setters emits changed once.
    EXPECT_EQ(changes, 6);
}

class AskForStructuresTest : public ::testing::Test {
  protected:
    testing::FakeDialogs dialogs;
};

TEST_F(AskForStructuresTest, GivesTheFieldsAsTheyStandWhenAddIsPressed) {
    // The dialog's model starts at "P3", the number passed to askForStructures. With a true reply,
    // the fields as the answer leaves them become the result.
    dialogs.answerWith([](DialogRequest& request) {
        auto* model = qobject_cast<AddStructuresModel*>(request.model.get());
        EXPECT_EQ(model->name(), "P3");
        model->setName("Beam B2");
        model->setTypeIndex(4);
        return QVariant(true);
    });
    const auto added = await(askForStructures(dialogs, 3));
    ASSERT_TRUE(added);
    EXPECT_EQ(*added, (NewStructures{{"Beam B2"}, "Beam"}));
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].dialog, kAddStructuresDialog);
    EXPECT_EQ(dialogs.lastProperty("title"), "Add structures");
}

TEST_F(AskForStructuresTest, CancelledOrRefusedGivesNothing) {
    dialogs.answer(QVariant());
    dialogs.answer(false);
    dialogs.answerWith([](DialogRequest& request) {
        qobject_cast<AddStructuresModel*>(request.model.get())->setName(" ");
        return QVariant(true);
    });
    // Each call takes the next queued answer in turn. No answer, a refusal, and an accepted dialog
    // whose only name is blank all give an empty result.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(await(askForStructures(dialogs, 1))) << i;
}

}  // namespace
}  // namespace kestrova
