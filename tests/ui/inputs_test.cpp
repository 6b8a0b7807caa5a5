// The shared inputs: the date picker's view model and its request, and the inputs and dialog
// shell as screen readers see them in a window.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>
#include <utility>
#include <vector>

#include "fakes.h"
#include "main/startup.h"
#include "models/futures.h"
#include "platform/window_dialogs.h"
#include "widgets/date_picker_model.h"

namespace kestrova {
namespace {

using testing::FakeDialogs;

// The range most date tests use. The last day, 1 January 2100, is the only day of its month that
// can be chosen.
const QDate kFirst(2000, 1, 1);
const QDate kLast(2100, 1, 1);

// The grid's cell of a date of the month on show.
int cellOf(const DatePickerModel& model, QDate date) {
    // Only cells inside the shown month match, so days from neighbouring months that fill the grid
    // are never returned. The result is -1 when the date is not in the month on show.
    const auto grid = model.grid();
    for (size_t i = 0; i < grid.size(); ++i)
        if (grid[i].date == date && grid[i].inMonth) return int(i);
    return -1;
}

// 42 cells make six weeks. Tuesday the 1st lands at index 2, so 31 December is at 2 + 30 = 32 and
// cell 33 already belongs to January. The fourth constructor argument is today, here 3 December.
TEST(DatePickerModelTest, GridHasSixWeeksFromSundayWithEnglishNames) {
    const DatePickerModel model(QDate(2026, 12, 16), kFirst, kLast, QDate(2026, 12, 3));
    EXPECT_EQ(model.monthTitle(), "December 2026");
    EXPECT_EQ(model.selectedText(), "Wed, Dec 16");
    EXPECT_EQ(model.weekdays(), QStringList({"S", "M", "T", "W", "T", "F", "S"}));

    const auto grid = model.grid();
    ASSERT_EQ(grid.size(), 42u);
    // 1 December 2026 is a Tuesday: the grid opens on Sunday 29 November.
    EXPECT_EQ(grid[0].date, QDate(2026, 11, 29));
    EXPECT_FALSE(grid[0].inMonth);
    EXPECT_FALSE(grid[0].enabled);
    EXPECT_EQ(grid[2].date, QDate(2026, 12, 1));
    EXPECT_TRUE(grid[2].inMonth && grid[2].enabled);
    EXPECT_EQ(grid[32].date, QDate(2026, 12, 31));
    EXPECT_FALSE(grid[33].inMonth);
    for (size_t i = 0; i < grid.size(); ++i) {
        EXPECT_EQ(grid[i].selected, grid[i].date == QDate(2026, 12, 16)) << i;
        EXPECT_EQ(grid[i].today, grid[i].date == QDate(2026, 12, 3)) << i;
    }

    const QVariantMap cell = model.dayMaps()[cellOf(model, QDate(2026, 12, 5))].toMap();
    EXPECT_EQ(cell.value("text").toString(), "5");
    EXPECT_EQ(cell.value("name").toString(), "Saturday, December 5, 2026");
    // Cell 0 is 29 November, outside the month, so its text is empty.
    EXPECT_EQ(model.dayMaps()[0].toMap().value("text").toString(), "");
}

// A selection before or after the range is pulled to its nearest end. An invalid date falls back
// to today, the fourth argument. When first comes after last, first wins. The shown month always
// follows the selection.
TEST(DatePickerModelTest, SelectionStaysWithinTheRange) {
    struct Case {
        QDate selected;
        QDate first;
        QDate last;
        QDate expected;
    };
    const Case cases[] = {
        {QDate(1999, 12, 31), kFirst, kLast, kFirst},
        {QDate(2100, 1, 2), kFirst, kLast, kLast},
        {QDate(), kFirst, kLast, QDate(2026, 3, 4)},  // none: today
        {QDate(2030, 5, 5), QDate(2030, 6, 1), QDate(2030, 5, 1), QDate(2030, 6, 1)},
    };
    for (const Case& c : cases) {
        const DatePickerModel model(c.selected, c.first, c.last, QDate(2026, 3, 4));
        EXPECT_EQ(model.selected(), c.expected) << c.selected.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(model.shownMonth(), QDate(c.expected.year(), c.expected.month(), 1));
    }

    // 3 January 2000 minus seven days would be 27 December 1999, so the selection stops at kFirst.
    // A month back is refused too, and showing the previous month does nothing at the first month.
    DatePickerModel model(QDate(2000, 1, 3), kFirst, kLast, QDate(2026, 3, 4));
    model.moveSelection(-7);
    EXPECT_EQ(model.selected(), kFirst);
    model.moveSelectionByMonths(-1);
    EXPECT_EQ(model.selected(), kFirst);
    EXPECT_FALSE(model.canShowPrevious());
    model.showPreviousMonth();
    EXPECT_EQ(model.monthTitle(), "January 2000");

    // 30 December 2099 plus a month would be 30 January 2100, which is clamped to kLast. Picking
    // the disabled 2 January leaves the selection unchanged.
    DatePickerModel end(QDate(2099, 12, 30), kFirst, kLast, QDate(2026, 3, 4));
    end.moveSelectionByMonths(1);
    EXPECT_EQ(end.selected(), kLast);
    EXPECT_FALSE(end.canShowNext());
    // In January 2100 only the 1st can be chosen.
    const auto grid = end.grid();
    const int firstOfJanuary = cellOf(end, kLast);
    EXPECT_TRUE(grid[size_t(firstOfJanuary)].enabled);
    EXPECT_FALSE(grid[size_t(firstOfJanuary) + 1].enabled);
    end.selectCell(firstOfJanuary + 1);
    EXPECT_EQ(end.selected(), kLast);
}

TEST(DatePickerModelTest, MonthsMoveAloneOrWithTheSelection) {
    // Today is 10 January, so once February is on show no cell is selected or today.
    DatePickerModel model(QDate(2024, 1, 31), kFirst, kLast, QDate(2024, 1, 10));

    // The header's arrows show other months and leave the selection where it was.
    model.showNextMonth();
    EXPECT_EQ(model.monthTitle(), "February 2024");
    EXPECT_EQ(model.selected(), QDate(2024, 1, 31));
    for (const auto& day : model.grid()) EXPECT_FALSE(day.selected || day.today);
    model.selectCell(cellOf(model, QDate(2024, 2, 14)));
    EXPECT_EQ(model.selected(), QDate(2024, 2, 14));
    // Cell 0 lies outside February, so picking it changes nothing.
    model.selectCell(0);  // 28 January, a day of the month before
    EXPECT_EQ(model.selected(), QDate(2024, 2, 14));

    // The keys move the selection, and the month follows it.
    model.moveSelection(-14);
    EXPECT_EQ(model.selected(), QDate(2024, 1, 31));
    EXPECT_EQ(model.monthTitle(), "January 2024");
    // Moving a month from 31 January lands on 29 February, the last day of February in the leap
    // year 2024. One day later is 1 March, and twelve months back is 1 March 2023.
    model.moveSelectionByMonths(1);
    EXPECT_EQ(model.selected(), QDate(2024, 2, 29));
    EXPECT_EQ(model.monthTitle(), "February 2024");
    model.moveSelection(1);
    EXPECT_EQ(model.selected(), QDate(2024, 3, 1));
    EXPECT_EQ(model.monthTitle(), "March 2024");
    model.moveSelectionByMonths(-12);
    EXPECT_EQ(model.selected(), QDate(2023, 3, 1));
    EXPECT_EQ(model.selectedText(), "Wed, Mar 1");
}

// The scripted answer moves the model's selection a day, from 31 December 2026 to 1 January 2027,
// then answers true. pickDate must return the model's date, not the one it started with.
TEST(PickDateTest, GivesTheDateChosenOnTheModel) {
    FakeDialogs dialogs;
    dialogs.answerWith([](DialogRequest& request) {
        auto* model = qobject_cast<DatePickerModel*>(request.model.get());
        EXPECT_TRUE(model);
        if (model) model->moveSelection(1);
        return QVariant(true);
    });
    const auto date = await(pickDate(dialogs, QDate(2026, 12, 31), kFirst, kLast));
    EXPECT_EQ(date, std::optional<QDate>(QDate(2027, 1, 1)));
    EXPECT_EQ(dialogs.dialogsAsked(), QStringList({kDatePickerDialog}));
    EXPECT_EQ(dialogs.lastProperty("title").toString(), "Select date");
}

// Three requests get false, a null variant, and nothing at all, since the script is empty by then
// and the fake dismisses the dialog. Each gives no date, and all three requests are recorded.
TEST(PickDateTest, CancelledOrDismissedGivesNone) {
    FakeDialogs dialogs;
    dialogs.answer(false);
    dialogs.answer(QVariant::fromValue(nullptr));
    EXPECT_EQ(await(pickDate(dialogs, QDate(2026, 1, 5), kFirst, kLast)), std::nullopt);
    EXPECT_EQ(await(pickDate(dialogs, QDate(2026, 1, 5), kFirst, kLast)), std::nullopt);
    EXPECT_EQ(await(pickDate(dialogs, QDate(2026, 1, 5), kFirst, kLast)), std::nullopt);
    EXPECT_EQ(dialogs.asked.size(), 3u);
}

// What a screen reader finds of an item: its role, name, description and states.
struct Node {
    QAccessible::Role role;
    QString name;
    QString description;
    QAccessible::State state;
    // Holds only children that exist and are not invisible, in the interface's own order.
    std::vector<Node> children;
};

// Walks the whole accessibility tree depth first. Null or invisible children are skipped, so
// hidden items never match a search.
Node read(QAccessibleInterface* node) {
    Node n{node->role(),
           node->text(QAccessible::Name),
           node->text(QAccessible::Description),
           node->state(),
           {}};
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* child = node->child(i); child && !child->state().invisible)
            n.children.push_back(read(child));
    return n;
}

// Searches depth first and returns the first node with both role and name. The pointer points into
// the given tree and is valid only while that tree lives.
const Node* find(const Node& in, QAccessible::Role role, const QString& name) {
    if (in.role == role && in.name == name) return &in;
    for (const Node& child : in.children)
        if (const Node* found = find(child, role, name)) return found;
    return nullptr;
}

// The inputs made from a piece of QML in an offscreen window, read through the accessibility
// tree.
class InputsWindowTest : public ::testing::Test {
  protected:
    void show(const QByteArray& qml, const QVariantMap& properties = {}) {
        // The engine is prepared before the component, with its Kestrova import, is compiled.
        prepareEngine(engine);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Kestrova\n" + qml, QUrl());
        // The root item must be a QQuickItem; otherwise the cast gives null and the assertion
        // reports the component's errors.
        root.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties)));
        ASSERT_TRUE(root) << component.errorString().toStdString();
        window.resize(700, 700);
        root->setParentItem(window.contentItem());
        root->setSize(QSizeF(700, 700));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Accessibility is switched on after the window is exposed, so the tree can be read.
        QAccessible::setActive(true);
    }
    Node tree() { return read(QAccessible::queryAccessibleInterface(&window)); }
    // The tree once it holds every element named; the last one read when it never does.
    Node treeWith(const std::vector<std::pair<QAccessible::Role, QString>>& elements) {
        // qWaitFor polls until every element is found or its timeout passes. The last tree read is
        // returned either way, so callers still get something to search.
        Node now;
        const auto complete = [&] {
            now = tree();
            for (const auto& [role, name] : elements)
                if (!find(now, role, name)) return false;
            return true;
        };
        EXPECT_TRUE(QTest::qWaitFor(complete)) << "the tree lacks some of the elements";
        return now;
    }

    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;

    // The root item goes before the window and engine it was made in.
    void TearDown() override { root.reset(); }
};

TEST_F(InputsWindowTest, InputsAreNamedWithTheirRolesAndStates) {
    // One column holding each kind of input. Waiting for the picker group and the menu button lets
    // the rest of the items load.
    show(R"(
Column {
    spacing: 8
    YnnaPicker { question: "Grout pad sound?"; value: "N"; flagAnswer: "N" }
    ChoiceChip { text: "Major"; selected: true }
    FilterChip { text: "Present" }
    SwitchRow { width: 400; title: "Required"; subtitle: "Must be filled in"; checked: true }
    LiveField { width: 400; label: "Project name"; initialText: "Mill East" }
    TextInputField { width: 200; label: "Crack width"; suffix: "mm"; helperText: "flag above 0.5" }
    DropDown { width: 300; label: "Type"; entries: ["Concrete pedestal", "Column"] }
    ListRow { width: 400; title: "P-101"; subtitle: "Concrete pedestal · 2 photos"; chevron: true }
    MenuButton { entries: ["Rename area", "Delete area"] }
}
)");
    const Node all =
        treeWith({{QAccessible::Grouping, "Grout pad sound?"}, {QAccessible::Button, "More"}});
    const Node* group = find(all, QAccessible::Grouping, "Grout pad sound?");
    ASSERT_TRUE(group);
    // The group named by the question holds one radio button per answer; only "N", the value
    // given, is checked.
    for (const auto& [segment, checked] :
         {std::pair{"Y", false}, std::pair{"N", true}, std::pair{"N/A", false}}) {
        const Node* radio = find(*group, QAccessible::RadioButton, segment);
        ASSERT_TRUE(radio) << segment;
        EXPECT_EQ(bool(radio->state.checked), checked) << segment;
    }
    // A choice chip reads as a radio button, while a filter chip and a switch row read as check
    // boxes. The switch row's subtitle becomes its description.
    const Node* chip = find(all, QAccessible::RadioButton, "Major");
    ASSERT_TRUE(chip);
    EXPECT_TRUE(chip->state.checked);
    const Node* filter = find(all, QAccessible::CheckBox, "Present");
    ASSERT_TRUE(filter);
    EXPECT_FALSE(filter->state.checked);
    const Node* toggle = find(all, QAccessible::CheckBox, "Required");
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->state.checked);
    EXPECT_EQ(toggle->description, "Must be filled in");
    EXPECT_TRUE(find(all, QAccessible::EditableText, "Project name"));
    // The unit and the helper line are read beside the field.
    EXPECT_TRUE(find(all, QAccessible::EditableText, "Crack width"));
    EXPECT_TRUE(find(all, QAccessible::StaticText, "mm"));
    EXPECT_TRUE(find(all, QAccessible::StaticText, "flag above 0.5"));
    EXPECT_TRUE(find(all, QAccessible::ComboBox, "Type"));
    // A list row reads as a button named by its title, with its subtitle as the description.
    const Node* row = find(all, QAccessible::Button, "P-101");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->description, "Concrete pedestal · 2 photos");
    EXPECT_TRUE(find(all, QAccessible::Button, "More"));
}

TEST_F(InputsWindowTest, DialogReadsItsTitleFieldAndButtons) {
    WindowDialogs dialogs;
    // The window dialogs object is handed to DialogHost as its dialogs property. askText then
    // shows a dialog whose heading is "New area" and whose field is named by the hint text.
    show("DialogHost {}", {{"dialogs", QVariant::fromValue(&dialogs)}});
    auto answer = dialogs.askText("Area 3", "New area", "e.g. Pipe rack 1, Tank farm, Level 2");
    treeWith({{QAccessible::Heading, "New area"},
              {QAccessible::EditableText, "e.g. Pipe rack 1, Tank farm, Level 2"},
              {QAccessible::Button, "Cancel"},
              {QAccessible::Button, "OK"}});
    // The field takes the keys once the dialog is up.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const Node now = tree();
        const Node* field =
            find(now, QAccessible::EditableText, "e.g. Pipe rack 1, Tank farm, Level 2");
        return field && field->state.focused;
    }));
    // Escape is sent only once the field has focus. It cancels the dialog, so the answer is empty.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(await(answer), std::nullopt);
}

}  // namespace
}  // namespace kestrova
