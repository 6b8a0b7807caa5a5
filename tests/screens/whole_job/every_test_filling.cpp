#include "every_test_filling.h"

#include <QAccessible>
#include <QDir>
#include <algorithm>
#include <limits>

#include "../structure_screen/structure_fixture.h"
#include "support/temp_dir.h"

namespace kestrova::testing {
namespace {

using Role = QAccessible::Role;

// Elements of a role and name, with where they stand.
void collect(QAccessibleInterface* node, Role role, const QString& name,
             std::vector<std::pair<QAccessibleInterface*, QRect>>& into) {
    if (!node || node->state().invisible) return;
    if (node->role() == role && node->text(QAccessible::Name) == name)
        into.emplace_back(node, node->rect());
    for (int i = 0; i < node->childCount(); ++i) collect(node->child(i), role, name, into);
}

// How far above its label a control may stand: a Y / N / N/A picker is centred on the label's
// row and is a little taller than one line of it.
constexpr int kAboveLabel = 20;

// The element of a role and name that stands nearest under the anchor (or level with it),
// as a sighted user reads a form: a form repeats names (every question has its "Y", every table
// row its "Checked"), and the one under a question's label, or under a row's name, is that
// question's or that row's own. The results under the form repeat the labels, but no control
// stands under them.
QAccessibleInterface* under(QAccessibleInterface* root, Role anchorRole, const QString& anchor,
                            Role role, const QString& name) {
    std::vector<std::pair<QAccessibleInterface*, QRect>> anchors, controls;
    collect(root, anchorRole, anchor, anchors);
    collect(root, role, name, controls);
    QAccessibleInterface* nearest = nullptr;
    int gap = std::numeric_limits<int>::max();
    for (const auto& [_, at] : anchors) {
        for (const auto& [control, rect] : controls) {
            const int below = rect.top() - at.top();
            if (below >= -kAboveLabel && below < gap) {
                gap = below;
                nearest = control;
            }
        }
    }
    return nearest;
}

std::string text(const QString& s) {
    return s.toStdString();
}

// One pass through the structure's tests, with the steps an inspector takes.
class Filler {
  public:
    Filler(ScreenWindow& w, const QString& structure, const QString& scratchDir)
        : w_(w), structure_(structure), scratch_(scratchDir) {}

    FilledTests run();

    // --- The tests, one entry point each ---
    void safety();
    void photoSet();
    void geometry();
    void cracking();
    void tap();
    void surface();
    void schmidt();
    void scanner();
    void anchor();
    void surroundings();
    void pipe();

  private:
    // --- The structure screen ---
    // Adds each built-in test that has no row yet, through "Add test".
    void planMissing();
    // Taps the test's row (or presses a button of its row, such as "Add crack 2") and waits for
    // the entry's screen, titled "<structure> · <test>[ · <entry>]".
    void openEntry(const QString& pressed, const QString& test, const QString& entry = {});
    // Chooses from the row's menu.
    void fromRowMenu(const QString& test, const QString& choice);
    bool rowReads(const QString& test, const QString& statusLine) const;

    // --- The entry's screen ---
    // Presses "Mark complete" and waits until the entry's screen has closed.
    void markComplete();
    // Marks the test's last entry complete, and counts the test as done.
    void completeAs(const char* id) {
        markComplete();
        if (!failed()) done_.done.append(id);
    }
    // Marks complete with a required item empty: the screen asks, naming `missing`, and is
    // answered "Mark complete" anyway.
    void markCompleteAnyway(const QString& missing);
    // Leaves the entry as it is, with "Back".
    void leave();
    // Chooses an answer under its label: a Y / N / N/A segment, an option chip, a chip of a
    // multiple choice, or a table cell's (under the row's name). Waits until it reads as chosen.
    void choose(const QString& label, Role role, const QString& answer,
                Role labelRole = QAccessible::StaticText);
    void yesNo(const QString& question, const QString& answer) {
        choose(question, QAccessible::RadioButton, answer);
    }
    // Types into a field named uniquely in the form.
    void type(const QString& field, const QString& typed);
    // Types into the field of that name under the anchor (a table row's name).
    void typeUnder(const QString& anchor, const QString& field, const QString& typed,
                   Role anchorRole = QAccessible::StaticText);
    // Drops image files on a photo block and waits for their thumbnails.
    void dropPhotos(const QString& block, const QStringList& files);
    // Chooses a picture with the image picker for a photo block, and waits for its thumbnail.
    void pickPhoto(const QString& block, const QColor& colour);
    // The thumbnails shown in a photo block.
    int photosIn(const QString& block) const;
    QString file(const QString& name, const QByteArray& bytes) const;

    QAccessibleInterface* reachUnder(Role anchorRole, const QString& anchor, Role role,
                                     const QString& name) const;
    QAccessibleInterface* findUnder(Role anchorRole, const QString& anchor, Role role,
                                    const QString& name) const {
        return under(QAccessible::queryAccessibleInterface(w_.window.get()), anchorRole, anchor,
                     role, name);
    }
    static bool failed() { return ::testing::Test::HasFatalFailure(); }

    ScreenWindow& w_;
    const QString structure_;
    const QString scratch_;
    // The title of the entry's screen open now.
    QString entryTitle_;
    FilledTests done_;
};

// The built-in tests, in the order they are filled in.
struct BuiltIn {
    const char* id;
    const char* name;
    void (Filler::*fill)();
};

const BuiltIn kBuiltIns[] = {
    {"safety", "Safety check", &Filler::safety},
    {"photos", "Photo set", &Filler::photoSet},
    {"geometry", "Geometry and alignment", &Filler::geometry},
    {"cracking", "Check for cracking", &Filler::cracking},
    {"tap", "Tap hammer sounding", &Filler::tap},
    {"surface", "Surface condition", &Filler::surface},
    {"schmidt", "Schmidt hammer", &Filler::schmidt},
    {"scanner", "Concrete scanner", &Filler::scanner},
    {"anchor", "Anchor bolt inspection", &Filler::anchor},
    {"surroundings", "Surrounding environment", &Filler::surroundings},
    {"pipe", "Pipe condition", &Filler::pipe},
};

FilledTests Filler::run() {
    {
        SCOPED_TRACE("planning the tests missing on " + text(structure_));
        planMissing();
        if (failed()) return done_;
    }
    for (const BuiltIn& test : kBuiltIns) {
        SCOPED_TRACE(std::string("filling in ") + test.name);
        (this->*test.fill)();
        if (failed()) break;
    }
    return done_;
}

// --- The tests ---

void Filler::safety() {
    openEntry("Safety check", "Safety check");
    yesNo("Confirm access permission", "Y");
    yesNo("Check working around live pipes", "N/A");
    yesNo("Wear PPE (helmet, boots, hi-vis, gloves)", "Y");
    yesNo("Check overhead hazards", "N");
    yesNo("Ensure safe access around structure", "Y");
    type("Notes", "Permit 4411");
    completeAs("safety");
}

void Filler::photoSet() {
    openEntry("Photo set", "Photo set");
    dropPhotos("Structure ID", {file("tag.png", pictureBytes(Qt::red)),
                                file("tag-close.jpg", pictureBytes(Qt::green, "JPEG"))});
    pickPhoto("Context", Qt::blue);
    completeAs("photos");
}

void Filler::geometry() {
    openEntry("Geometry and alignment", "Geometry and alignment");
    choose("Equipment used", QAccessible::CheckBox, "Tape measure");
    choose("Equipment used", QAccessible::CheckBox, "Digital inclinometer");
    type("Height", "600");
    type("Thickness", "25");
    choose("Top level of pedestal", QAccessible::RadioButton, "Checked");
    choose("Tilt of pedestal", QAccessible::RadioButton, "N/A");
    type("Tilt measured", "7.5");
    type("Tilt direction", "East");
    yesNo("Settlement observed", "N");
    completeAs("geometry");
}

void Filler::cracking() {
    openEntry("Check for cracking", "Check for cracking", "Crack 1");
    yesNo("Vertical cracks", "Y");
    yesNo("Map cracking", "N");
    type("Crack location", "North face");
    type("Crack width *", "0.6");
    dropPhotos("Crack close-up", {file("crack.png", pictureBytes(Qt::darkRed))});
    markComplete();
    if (failed()) return;

    // A second crack whose width could not be measured.
    openEntry("Add crack 2", "Check for cracking", "Crack 2");
    yesNo("Diagonal cracks", "Y");
    type("Crack location", "West face, behind the pipe");
    markCompleteAnyway("Crack width");
    if (failed()) return;
    done_.askedTest = "cracking";
    done_.askedEntry = "Crack 2";
    done_.done.append("cracking");
}

void Filler::tap() {
    openEntry("Tap hammer sounding", "Tap hammer sounding");
    choose("Top face", QAccessible::CheckBox, "Checked");
    choose("Top face", QAccessible::RadioButton, "Solid");
    choose("Side face 1", QAccessible::CheckBox, "Checked");
    choose("Side face 1", QAccessible::RadioButton, "Hollow");
    typeUnder("Side face 1", "Location of hollow areas", "Lower third");
    if (failed()) return;
    {
        SCOPED_TRACE("adding a row");
        w_.press(QAccessible::Button, "Add row");
        ASSERT_TRUE(w_.waitFor(QAccessible::EditableText, "Row name")) << "no added row";
        type("Row name", "Plinth");
    }
    if (failed()) return;
    // Its cells stand under its name's field.
    choose("Row name", QAccessible::CheckBox, "Checked", QAccessible::EditableText);
    choose("Row name", QAccessible::RadioButton, "Hollow", QAccessible::EditableText);
    typeUnder("Row name", "Location of hollow areas", "East corner", QAccessible::EditableText);
    if (failed()) return;
    completeAs("tap");
}

void Filler::surface() {
    openEntry("Surface condition", "Surface condition", "Defect area 1");
    type("Location of defects", "South face");
    choose("Spalling", QAccessible::RadioButton, "Y");
    choose("Spalling", QAccessible::RadioButton, "Moderate");
    choose("Efflorescence", QAccessible::RadioButton, "N");
    completeAs("surface");
}

void Filler::schmidt() {
    openEntry("Schmidt hammer", "Schmidt hammer", "Location 1");
    type("Location of test", "North face, mid height");
    choose("Impact direction", QAccessible::RadioButton, "Horizontal");
    if (failed()) return;
    {
        SCOPED_TRACE("typing the readings");
        // Nine close readings and one far off, which the series drops.
        type("Reading 1 of 10", "38 40 36 41 39 37 40 38 39 55");
        w_.key(Qt::Key_Return);
        ASSERT_TRUE(w_.waitFor(QAccessible::StaticText, "10 of 10 readings · dropped 55"))
            << "the series does not read as ten readings with 55 dropped";
        ASSERT_TRUE(w_.waitFor(QAccessible::EditableText, "Add reading"));
    }
    if (failed()) return;
    type("Estimated concrete strength", "35");
    yesNo("Any damage to concrete (post-test)", "N");
    completeAs("schmidt");
}

void Filler::scanner() {
    openEntry("Concrete scanner", "Concrete scanner");
    choose("Surface checked", QAccessible::CheckBox, "Top face");
    choose("Reinforcement detection", QAccessible::RadioButton, "Detected");
    type("Cover thickness", "45");
    leave();
    if (failed()) return;
    done_.reason = "Scanner battery flat";
    {
        SCOPED_TRACE("leaving it not done");
        fromRowMenu("Concrete scanner", "Not done, give reason");
        ASSERT_TRUE(w_.waitFor(QAccessible::Heading, "Concrete scanner not done"));
        type("Reason (e.g. no access, scanner not on site)", done_.reason);
        w_.press(QAccessible::Button, "OK");
        ASSERT_TRUE(rowReads("Concrete scanner", "Not done: " + done_.reason))
            << "the row does not read as not done for " << text(done_.reason);
    }
    if (!failed()) done_.notDone = "scanner";
}

void Filler::anchor() {
    openEntry("Anchor bolt inspection", "Anchor bolt inspection", "Bolt 1");
    yesNo("Corrosion", "Y");
    yesNo("Looseness", "N");
    choose("Grout condition", QAccessible::RadioButton, "Cracked");
    type("Bolt diameter", "24");
    type("Bolt projection", "60");
    choose("Condition of bolt", QAccessible::RadioButton, "Fair");
    pickPhoto("Bolt photo", Qt::darkGray);
    completeAs("anchor");
}

void Filler::surroundings() {
    openEntry("Surrounding environment", "Surrounding environment");
    choose("Observed", QAccessible::CheckBox, "Ponding water");
    choose("Observed", QAccessible::CheckBox, "Vegetation");
    type("Surrounding environment", "Drain blocked north of the plinth");
    completeAs("surroundings");
}

void Filler::pipe() {
    openEntry("Pipe condition", "Pipe condition");
    choose("Pipe coating defects", QAccessible::RadioButton, "Minor");
    leave();
    if (failed()) return;
    {
        SCOPED_TRACE("skipping it");
        fromRowMenu("Pipe condition", "Skip");
        ASSERT_TRUE(rowReads("Pipe condition", "Skipped")) << "the row does not read Skipped";
    }
    if (!failed()) done_.skipped = "pipe";
}

// --- The structure screen ---

void Filler::planMissing() {
    ASSERT_TRUE(w_.waitFor(QAccessible::Heading, structure_)) << "not on the structure screen";
    ASSERT_TRUE(w_.waitUntil([this] {
        if (w_.find(QAccessible::StaticText, "No tests planned. Use Add test.")) return true;
        const std::vector<AccessibleNode> nodes = w_.nodes();
        return std::any_of(nodes.begin(), nodes.end(), [](const AccessibleNode& n) {
            return n.role == QAccessible::Button && n.name.startsWith("More: ");
        });
    })) << "no tests list";
    for (const BuiltIn& builtIn : kBuiltIns) {
        const QString test = builtIn.name;
        // The row of a planned test has its menu.
        if (w_.find(QAccessible::Button, "More: " + test)) continue;
        SCOPED_TRACE("adding " + text(test));
        w_.press(QAccessible::Button, "Add test");
        ASSERT_TRUE(w_.waitFor(QAccessible::Heading, "Add test")) << "no Add test sheet";
        w_.press(QAccessible::Button, test);
        ASSERT_TRUE(w_.waitGone(QAccessible::Heading, "Add test")) << "the sheet stays open";
        ASSERT_TRUE(rowReads(test, "Not started")) << "no row of " << text(test) << " not started";
        done_.added.append(builtIn.id);
    }
}

void Filler::openEntry(const QString& pressed, const QString& test, const QString& entry) {
    if (failed()) return;
    entryTitle_ = structure_ + " · " + test + (entry.isEmpty() ? QString() : " · " + entry);
    SCOPED_TRACE("opening " + text(entryTitle_));
    w_.press(QAccessible::Button, pressed);
    ASSERT_TRUE(w_.waitFor(QAccessible::Heading, entryTitle_))
        << "pressing " << text(pressed) << " did not open " << text(entryTitle_);
    ASSERT_TRUE(w_.waitGone(QAccessible::Heading, structure_)) << "the structure screen stays";
    ++done_.entries;
}

void Filler::fromRowMenu(const QString& test, const QString& choice) {
    if (failed()) return;
    w_.press(QAccessible::Button, "More: " + test);
    ASSERT_TRUE(w_.waitFor(QAccessible::MenuItem, choice))
        << "the menu of " << text(test) << " has no " << text(choice);
    w_.press(QAccessible::MenuItem, choice);
    ASSERT_TRUE(w_.waitGone(QAccessible::MenuItem, choice)) << "the menu stays open";
}

bool Filler::rowReads(const QString& test, const QString& statusLine) const {
    return w_.waitUntil([&] {
        for (const Role role : {QAccessible::Button, QAccessible::StaticText})
            if (const auto row = w_.find(role, test); row && row->description == statusLine)
                return true;
        return false;
    });
}

// --- The entry's screen ---

void Filler::markComplete() {
    if (failed()) return;
    SCOPED_TRACE("marking " + text(entryTitle_) + " complete");
    w_.press(QAccessible::Button, "Mark complete");
    ASSERT_TRUE(w_.waitGone(QAccessible::Heading, entryTitle_))
        << "the entry's screen stays open (asked about required items?)";
    ASSERT_TRUE(w_.waitFor(QAccessible::Heading, structure_)) << "not back on the structure";
    ++done_.completeEntries;
}

void Filler::markCompleteAnyway(const QString& missing) {
    if (failed()) return;
    SCOPED_TRACE("marking " + text(entryTitle_) + " complete with " + text(missing) + " empty");
    const QString question = "Some required items are empty";
    w_.press(QAccessible::Button, "Mark complete");
    ASSERT_TRUE(w_.waitFor(QAccessible::Heading, question)) << "the screen did not ask";
    ASSERT_TRUE(w_.find(QAccessible::StaticText, missing + ".\n\nMark complete anyway?"))
        << "the question does not name " << text(missing) << " alone";
    // The dialog's own button, not the bar's of the same name behind it.
    QAccessibleInterface* anyway =
        findUnder(QAccessible::Heading, question, QAccessible::Button, "Mark complete");
    ASSERT_TRUE(anyway && anyway->actionInterface()) << "no Mark complete in the question";
    anyway->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(w_.waitGone(QAccessible::Heading, question)) << "the question stays";
    ASSERT_TRUE(w_.waitGone(QAccessible::Heading, entryTitle_)) << "the entry's screen stays";
    ASSERT_TRUE(w_.waitFor(QAccessible::Heading, structure_)) << "not back on the structure";
    ++done_.completeEntries;
}

void Filler::leave() {
    if (failed()) return;
    SCOPED_TRACE("leaving " + text(entryTitle_) + " with Back");
    w_.press(QAccessible::Button, "Back");
    ASSERT_TRUE(w_.waitGone(QAccessible::Heading, entryTitle_)) << "the entry's screen stays";
    ASSERT_TRUE(w_.waitFor(QAccessible::Heading, structure_)) << "not back on the structure";
}

QAccessibleInterface* Filler::reachUnder(Role anchorRole, const QString& anchor, Role role,
                                         const QString& name) const {
    QAccessibleInterface* found = nullptr;
    const auto present = [&] {
        return (found = findUnder(anchorRole, anchor, role, name)) != nullptr;
    };
    if (w_.waitUntil(present, 1000)) return found;
    // The list makes only the blocks in view. The label may stand in the results as well, so
    // the wheel turns until the control is under it.
    return w_.scrollUntil(present) ? found : nullptr;
}

void Filler::choose(const QString& label, Role role, const QString& answer, Role labelRole) {
    if (failed()) return;
    SCOPED_TRACE("choosing " + text(answer) + " for " + text(label));
    QAccessibleInterface* control = reachUnder(labelRole, label, role, answer);
    ASSERT_TRUE(control) << "no " << text(answer) << " under " << text(label);
    ASSERT_TRUE(control->actionInterface()) << text(answer) << " has no actions";
    control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(w_.waitUntil([&] {
        QAccessibleInterface* now = findUnder(labelRole, label, role, answer);
        return now && now->state().checked;
    })) << text(answer)
        << " does not read as chosen";
}

void Filler::typeUnder(const QString& anchor, const QString& field, const QString& typed,
                       Role anchorRole) {
    if (failed()) return;
    SCOPED_TRACE("typing " + text(field) + " of " + text(anchor));
    QAccessibleInterface* node = reachUnder(anchorRole, anchor, QAccessible::EditableText, field);
    ASSERT_TRUE(node) << "no field " << text(field) << " under " << text(anchor);
    w_.typeInto(node, typed);
}

void Filler::type(const QString& field, const QString& typed) {
    if (failed()) return;
    SCOPED_TRACE("typing " + text(field));
    w_.typeInto(field, typed);
}

int Filler::photosIn(const QString& block) const {
    int count = 0;
    bool inBlock = false;
    for (const AccessibleNode& n : w_.nodes()) {
        if (!inBlock) {
            inBlock = n.role == QAccessible::StaticText && n.name == block;
        } else if (n.role == QAccessible::Button) {
            // The block's thumbnails come before its "Add photo".
            if (n.name == "Add photo") break;
            if (n.name == "Photo") ++count;
        }
    }
    return count;
}

void Filler::dropPhotos(const QString& block, const QStringList& files) {
    if (failed()) return;
    SCOPED_TRACE("dropping files on " + text(block));
    const int before = photosIn(block);
    w_.dropOn(QAccessible::StaticText, block, files);
    ASSERT_TRUE(w_.waitUntil([&] { return photosIn(block) == before + files.size(); }))
        << text(block) << " shows " << photosIn(block) << " photos, not " << before + files.size();
    done_.photosDropped += static_cast<int>(files.size());
}

void Filler::pickPhoto(const QString& block, const QColor& colour) {
    if (failed()) return;
    SCOPED_TRACE("choosing a picture for " + text(block));
    const int before = photosIn(block);
    w_.h.images->answer = pictureBytes(colour, "JPEG");
    QAccessibleInterface* add =
        reachUnder(QAccessible::StaticText, block, QAccessible::Button, "Add photo");
    ASSERT_TRUE(add && add->actionInterface()) << "no Add photo in " << text(block);
    add->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Without a camera the sheet offers the image files alone.
    ASSERT_TRUE(w_.waitFor(QAccessible::Heading, block)) << "no sheet titled " << text(block);
    w_.press(QAccessible::Button, "Choose image file");
    ASSERT_TRUE(w_.waitGone(QAccessible::Heading, block)) << "the sheet stays open";
    ASSERT_TRUE(w_.waitUntil([&] { return photosIn(block) == before + 1; }))
        << text(block) << " shows " << photosIn(block) << " photos, not " << before + 1;
    w_.h.images->answer.reset();
    ++done_.photosPicked;
}

QString Filler::file(const QString& name, const QByteArray& bytes) const {
    const QString path = QDir(scratch_).filePath(name);
    writeAll(path, bytes);
    return path;
}

}  // namespace

FilledTests fillEveryBuiltInTest(ScreenWindow& w, const QString& structure,
                                 const QString& scratchDir) {
    return Filler(w, structure, scratchDir).run();
}

}  // namespace kestrova::testing
