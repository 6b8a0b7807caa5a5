// The template builder and the block editor in the assembled program, driven as a screen
// reader or automation drives them: through the accessibility tree and the keyboard.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QQuickItem>

#include "models/futures.h"
#include "screens/template_builder/template_builder.h"
#include "window_fixture.h"

namespace kestrova {
namespace {

// Fixture that drives the assembled window only through the accessibility tree and the keyboard,
// as a screen reader or automation would.
class BuilderWindowTest : public testing::ScreenWindow {
  protected:
    // Gives null when the top screen is not a template builder; labels() is then empty.
    TemplateBuilder* builder() const {
        return qobject_cast<TemplateBuilder*>(h.scope->navigator()->top());
    }
    QStringList labels() const {
        QStringList shown;
        if (TemplateBuilder* b = builder())
            for (const Block& block : b->workingBlocks()) shown.append(block.label);
        return shown;
    }
    // The element of that role and name whose description is `description`.
    QAccessibleInterface* described(QAccessible::Role role, const QString& name,
                                    const QString& description) const {
        // Walks the tree depth first, skipping invisible nodes together with everything under
        // them. Each retry of waitUntil starts again from the window's root, and the walk stops at
        // the first match. Gives null if nothing matches before waitUntil gives up.
        QAccessibleInterface* found = nullptr;
        const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* n) {
            if (!n || found || n->state().invisible) return;
            if (n->role() == role && n->text(QAccessible::Name) == name &&
                n->text(QAccessible::Description) == description) {
                found = n;
                return;
            }
            for (int i = 0; i < n->childCount(); ++i) walk(n->child(i));
        };
        waitUntil([&] {
            walk(QAccessible::queryAccessibleInterface(window.get()));
            return found != nullptr;
        });
        return found;
    }
    void focusOn(QAccessible::Role role, const QString& name) {
        QQuickItem* item = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            const std::function<QQuickItem*(QAccessibleInterface*)> walk =
                [&](QAccessibleInterface* n) -> QQuickItem* {
                // Only visible nodes count, so a control left over on a page that is leaving
                // cannot be chosen.
                if (!n || n->state().invisible) return nullptr;
                if (n->role() == role && n->text(QAccessible::Name) == name)
                    return qobject_cast<QQuickItem*>(n->object());
                for (int i = 0; i < n->childCount(); ++i)
                    if (QQuickItem* hit = walk(n->child(i))) return hit;
                return nullptr;
            };
            item = walk(QAccessible::queryAccessibleInterface(window.get()));
            return item != nullptr;
        }));
        // The Tab reason makes the focus arrive as keyboard navigation would bring it. The test
        // then waits until the item actually holds the focus.
        item->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(waitUntil([item] { return item->hasActiveFocus(); }));
    }
    // Adds a block of this kind from the "Add item" sheet, with its label.
    void addBlock(const QString& kindTitle, const QString& labelField, const QString& label) {
        // "Add item" opens the "Add to the form" sheet. Choosing a kind opens the editor, whose
        // heading is that kind's title.
        press(QAccessible::Button, "Add item");
        ASSERT_TRUE(waitFor(QAccessible::Heading, "Add to the form"));
        press(QAccessible::Button, kindTitle);
        ASSERT_TRUE(waitFor(QAccessible::Heading, kindTitle));
        typeInto(labelField, label);
    }
    void pressDone(const QString& expectRow) {
        press(QAccessible::Button, "Done");
        // The new row appears in the builder under the block's label before the editor's "Done"
        // has left the tree.
        ASSERT_TRUE(waitFor(QAccessible::Button, expectRow));
        // The editor is gone only when its page has left: until then its fields are still in
        // the tree, under the names the next editor's fields have.
        ASSERT_TRUE(waitGone(QAccessible::Button, "Done"));
    }
    void addInDialog(const QString& button, const QString& field, const QString& text,
                     const QString& secondField = {}, const QString& secondText = {}) {
        // The second field is typed only when one is given, for example a band's "Applies below".
        // The dialog counts as closed once its "OK" button is gone.
        press(QAccessible::Button, button);
        ASSERT_TRUE(waitFor(QAccessible::EditableText, field));
        typeInto(field, text);
        if (!secondField.isEmpty()) typeInto(secondField, secondText);
        press(QAccessible::Button, "OK");
        ASSERT_TRUE(waitGone(QAccessible::Button, "OK"));
    }
};

// The window is tall enough for every row: the list makes only the rows in view.
TEST_F(BuilderWindowTest, BuildsANewTestReordersItFromTheKeyboardAndSavesIt) {
    // A tall window keeps every row of the list built.
    open({1280, 2000});
    press(QAccessible::PageTab, "Tests");
    press(QAccessible::Button, "Build a new test");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Build a test"));
    ASSERT_TRUE(waitFor(QAccessible::StaticText,
                        "Empty. Use Add item to add headers, questions, tables and more."));
    expectEveryControlNamed();
    typeInto("Test name *", "Anchor pull-out");

    addBlock("Section header", "Header text", "General");
    pressDone("General");

    addBlock("Number with unit", "Label", "Crack width");
    // A band with no limit is the top band, so "Major" reads "Everything above" once "Minor" is
    // added with its 0.2 limit.
    addInDialog("Band", "Name", "Major");
    addInDialog("Band", "Name", "Minor", "Applies below", "0.2");
    EXPECT_TRUE(described(QAccessible::Button, "Minor", "Below 0.2"));
    EXPECT_TRUE(described(QAccessible::Button, "Major", "Everything above"));
    expectEveryControlNamed();
    pressDone("Crack width");

    addBlock("Table", "Label", "Defects");
    ASSERT_TRUE(waitFor(QAccessible::StaticText,
                        "Add at least one column, e.g. \"Present\" (Y/N/N/A) and \"Severity\" "
                        "(pick one)."));
    addInDialog("Column", "Column heading", "Present");
    // Columns added through the dialog without a kind are text columns, as the "Text" description
    // shows.
    addInDialog("Column", "Column heading", "Severity");
    EXPECT_TRUE(described(QAccessible::Button, "Severity", "Text"));
    pressDone("Defects");
    EXPECT_TRUE(described(QAccessible::Button, "Defects", "Table · 0 rows x 2 columns"));
    EXPECT_EQ(labels(), QStringList({"General", "Crack width", "Defects"}));
    EXPECT_TRUE(waitFor(QAccessible::Heading, "Preview"));
    // The preview is the form as it is filled in on site: a width typed there finds its band.
    typeInto("Crack width", "0.3");
    // 0.3 is above Minor's 0.2 limit, so the preview shows the top band, "Major".
    EXPECT_TRUE(waitFor(QAccessible::StaticText, "Major"));

    // Ctrl+Up on the focused row, twice; it keeps the focus as it moves.
    focusOn(QAccessible::Button, "Defects");
    // Start order: General, Crack width, Defects. Two Ctrl+Up presses bring Defects to the top,
    // and Ctrl+Down takes it back to index 1.
    key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return labels()[1] == "Defects"; }));
    key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return labels()[0] == "Defects"; }));
    key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return labels()[1] == "Defects"; }));
    // The screen reader's move.
    QAccessibleInterface* moveDown = described(QAccessible::Button, "Move down", "General");
    ASSERT_TRUE(moveDown && moveDown->actionInterface());
    moveDown->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(waitUntil([&] {
        return labels() == QStringList({"Defects", "General", "Crack width"});
    }));

    press(QAccessible::Button, "Save");
    const auto saved = waitFor(QAccessible::Button, "Anchor pull-out");
    ASSERT_TRUE(saved);
    // The template holds three blocks, but the description counts 2 items: the section header is
    // not counted as an item.
    EXPECT_EQ(saved->description, "2 items · version 1 · your test");
    const TestTemplate* stored = nullptr;
    for (const TestTemplate* t : h.state->templateList())
        if (t->name == "Anchor pull-out") stored = t;
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->blocks.size(), 3u);
    // The stored blocks follow the final order, with the table first. The number block's bands are
    // sorted, with Minor's 0.2 limit first and the top band last.
    EXPECT_EQ(stored->blocks[0].columns.size(), 2u);
    ASSERT_EQ(stored->blocks[2].bands.size(), 2u);
    EXPECT_EQ(stored->blocks[2].bands[0].label, "Minor");
    EXPECT_EQ(stored->blocks[2].bands[0].upTo, 0.2);
    EXPECT_EQ(stored->blocks[2].bands[1].upTo, std::nullopt);
}

// Typing an option twice shows why "Done" is refused under the field; editing one of the two
// leaves one chip for each option, not a chip of the old text.
TEST_F(BuilderWindowTest, AnOptionTypedTwiceIsNamedUnderTheFieldAndLeavesNoChipBehind) {
    // The chips are read as radio buttons in the accessibility tree, by name only.
    open({1280, 1400});
    press(QAccessible::PageTab, "Tests");
    press(QAccessible::Button, "Build a new test");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Build a test"));
    addBlock("Pick one option", "Label", "Severity");
    const auto chips = [&] {
        QStringList shown;
        for (const testing::AccessibleNode& n : nodes())
            if (n.role == QAccessible::RadioButton) shown.append(n.name);
        return shown;
    };

    typeInto("Options", "Minor, Minor");
    const QString repeated = "\"Minor\" is already in the list.";
    // Typed with a comma, "Minor, Minor" gives the same option twice. The error appears as static
    // text under the field.
    ASSERT_TRUE(waitFor(QAccessible::StaticText, repeated));
    EXPECT_TRUE(waitUntil([&] {
        return chips() == QStringList({"No flag", "Minor", "Minor"});
    })) << chips().join(", ").toStdString();
    press(QAccessible::Button, "Done");
    EXPECT_TRUE(waitUntil([&] { return h.scope->messages()->text() == repeated; }));
    // "Done" was refused, so the editor's heading is still in the tree.
    EXPECT_TRUE(find(QAccessible::Heading, "Pick one option"));
    h.scope->messages()->dismiss();

    retype("Minor, Major");
    // Once the options differ, the error text leaves the tree, and the chips are rebuilt with no
    // chip left from the old text.
    EXPECT_TRUE(waitGone(QAccessible::StaticText, repeated));
    EXPECT_TRUE(waitUntil([&] {
        return chips() == QStringList({"No flag", "Minor", "Major"});
    })) << chips().join(", ").toStdString();
    pressDone("Severity");
    ASSERT_EQ(builder()->workingBlocks().size(), 1u);
    EXPECT_EQ(builder()->workingBlocks()[0].options, QStringList({"Minor", "Major"}));
}

TEST_F(BuilderWindowTest, TabReachesEveryControlOfTheBuilderAndTheBlockEditor) {
    open({1280, 2400});
    press(QAccessible::PageTab, "Tests");
    press(QAccessible::Button, "Check for cracking");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Preview"));
    // Waiting until the "Tests" tab has gone makes sure the builder page has replaced the home
    // page before the keyboard gaps are counted. The same wait is used for the editor.
    ASSERT_TRUE(waitGone(QAccessible::PageTab, "Tests"));
    EXPECT_EQ(keyboardGaps(), QStringList());
    press(QAccessible::Button, "Crack width");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Number with unit"));
    ASSERT_TRUE(waitGone(QAccessible::Heading, "Preview"));
    EXPECT_EQ(keyboardGaps(), QStringList());
}

TEST_F(BuilderWindowTest, EditingABuiltInSavesVersionTwo) {
    // A narrow window. Editing a built-in test shows a version note and also offers "Save as
    // copy".
    open({420, 860});
    press(QAccessible::PageTab, "Tests");
    press(QAccessible::Button, "Check for cracking");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Check for cracking"));
    EXPECT_TRUE(waitFor(QAccessible::StaticText,
                        "Saving makes version 2. Tests already filled in keep version 1."));
    EXPECT_TRUE(find(QAccessible::Button, "Save as copy"));
    expectEveryControlNamed();
    press(QAccessible::Button, "Save");
    const auto row = waitFor(QAccessible::Button, "Check for cracking");
    ASSERT_TRUE(row);
    EXPECT_TRUE(waitUntil([&] {
        const auto now = find(QAccessible::Button, "Check for cracking");
        // The row may first appear with its old description, so the test waits until it shows
        // version 2.
        return now && now->description.contains(" · version 2");
    }));
    EXPECT_FALSE(
        find(QAccessible::Button, "Check for cracking")->description.contains("your test"));
}

TEST_F(BuilderWindowTest, LeavingAfterAChangeAsksToDiscard) {
    open({1280, 720});
    press(QAccessible::PageTab, "Tests");
    press(QAccessible::Button, "Check for cracking");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Check for cracking"));
    // Removing a block marks the test as changed, so "Back" asks before discarding.
    press(QAccessible::Button, "Remove");
    press(QAccessible::Button, "Back");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Discard changes?"));
    EXPECT_TRUE(find(QAccessible::StaticText, "Your changes to this test are not saved."));
    press(QAccessible::Button, "Discard");
    EXPECT_TRUE(waitFor(QAccessible::Button, "Build a new test"));
    // After "Discard", the stored test stays at version 1.
    EXPECT_EQ(h.state->templates().value("cracking")->version, 1);
}

}  // namespace
}  // namespace kestrova
