// The template builder (a new test, a stored one, its preview) and the block editor for every
// kind of block, with its two dialogs.
#include <QQuickItem>
#include <functional>

#include "app_state/app_state.h"
#include "main/navigator.h"
#include "main/screen_controller.h"
#include "models/test_template.h"
#include "screens/screens.h"
#include "screens/template_builder/band_dialog.h"
#include "screens/template_builder/column_dialog.h"
#include "snapshot.h"
#include "widgets/block_kinds.h"

namespace kestrova::snapshot {
namespace {

// A block of each kind as an engineer would have written it, so that every section shows
// something.
Block sampleBlock(BlockKind kind) {
    // The label starts as the kind's own title and each case below overrides it; the instruction
    // case clears it so that only its help text remains.
    Block b(kind);
    b.label = blockKindInfo(kind).title;
    switch (kind) {
        case BlockKind::header:
            b.label = "2.1 Pedestal geometry";
            break;
        case BlockKind::instruction:
            b.label = {};
            b.help = "Wet the surface before spraying the indicator.";
            break;
        case BlockKind::yesNoNa:
            b.label = "Corrosion staining";
            b.required = true;
            b.flagAnswer = "Y";
            break;
        case BlockKind::choice:
            b.label = "Severity";
            b.options = {"Minor", "Moderate", "Major"};
            b.flagAnswer = "Major";
            break;
        case BlockKind::multi:
            b.label = "Equipment used";
            b.options = {"Level", "Tape measure", "Cover meter"};
            break;
        case BlockKind::number:
            b.label = "Crack width";
            b.unit = "mm";
            b.flagAbove = 0.3;
            // Each band pairs an optional bound with a label and a flag; the third band has no
            // bound (std::nullopt), and its label and the second's are the two flagged true.
            b.bands = {{0.2, "Minor (< 0.2 mm)", false},
                       {0.5, "Moderate (0.2 to 0.5 mm)", true},
                       {std::nullopt, "Major", true}};
            // Two exposure entries, one with a fractional value and one whole, so the editor shows
            // both forms.
            b.minByExposure = {{"B1", 40.5}, {"C1", 50}};
            break;
        case BlockKind::text:
            b.label = "Notes";
            b.multiline = true;
            break;
        case BlockKind::readings:
            b.label = "Rebound number";
            b.readingsCount = 10;
            b.calc = SeriesCalc::astmC805;
            b.flagBelow = 25;
            break;
        case BlockKind::table:
            b.label = "Defects";
            b.rows = {"Spalling", "Honeycombing", "Delamination"};
            // Columns are built first and then labelled by index, so index 1 is the choice column
            // and the only one given options.
            b.columns = {ColumnDef(CellKind::yesNoNa), ColumnDef(CellKind::choice)};
            b.columns[0].label = "Present";
            b.columns[1].label = "Severity";
            b.columns[1].options = {"Minor", "Moderate", "Major"};
            break;
        case BlockKind::photo:
            b.label = "Overall view";
            b.help = "From the north-east corner.";
            break;
    }
    return b;
}

// Scrolls the page so that the step with this title stands just under the app bar.
void scrollToStep(QQuickItem& root, const QString& title) {
    // The first loop keeps the last visible item with a matching title in findChildren order, so
    // if titles repeat, the later one wins.
    QQuickItem* step = nullptr;
    for (QQuickItem* child : root.findChildren<QQuickItem*>())
        if (child->property("title").toString() == title && child->isVisible()) step = child;
    // Takes the first visible Flickable that contains the step and sets its contentY to the step's
    // top in content coordinates less 76 pixels; if no step matched, nothing scrolls.
    for (QQuickItem* child : root.findChildren<QQuickItem*>())
        if (step && child->inherits("QQuickFlickable") && child->isVisible() &&
            child->isAncestorOf(step)) {
            auto* content = child->property("contentItem").value<QQuickItem*>();
            child->setProperty("contentY", step->mapToItem(content, QPointF()).y() - 76);
            return;
        }
}

// The array is indexed by the enum's integer value, so its order must follow BlockKind's
// declaration order; a kind past the tenth entry would read outside the array. The names end up in
// file names such as "block-editor-number".
QString kindName(BlockKind kind) {
    static const char* names[] = {"header", "instruction", "yesnona",  "choice", "multi",
                                  "number", "text",        "readings", "table",  "photo"};
    return QString::fromLatin1(names[static_cast<int>(kind)]);
}

// Each shot's result is written before "&& ok", so every shot still runs after an earlier one
// fails, and the function returns false if any failed.
bool builderShots(Snapshots& s) {
    AppScope& scope = s.scope;
    const auto push = [&scope](std::unique_ptr<ScreenController> screen) {
        scope.navigator()->push(std::move(screen));
    };
    const TestTemplate* cracking = scope.state().templates().value("cracking");
    bool ok = true;
    ok = s.shootBoth("builder-new", [&](QQuickItem&) {
        push(screens::templateBuilder(scope, nullptr));
    }) && ok;
    ok = s.shootBoth("builder-cracking", [&](QQuickItem&) {
        push(screens::templateBuilder(scope, cracking));
    }) && ok;
    // Only one size: the builder is opened on the stored template, given 400 ms to lay out, then
    // scrolled down by 700.
    ok = s.shoot("builder-cracking-scrolled", QSize(1280, 720), [&](QQuickItem& root) {
        push(screens::templateBuilder(scope, cracking));
        settle(400);
        scrollBy(root, 700);
    }) && ok;
    // everyKind holds one sample block per kind in blockKinds() order; the builder gets its
    // address, so it stays in scope until builderShots returns.
    TestTemplate everyKind;
    everyKind.name = "Every kind of block";
    for (const BlockKindInfo& kind : blockKinds())
        everyKind.blocks.push_back(sampleBlock(kind.kind));
    ok = s.shootBoth("builder-preview", [&](QQuickItem& root) {
        push(screens::templateBuilder(scope, &everyKind));
        settle(400);
        scrollToStep(root, "Preview");
    }) && ok;
    // The sheet rows come from the same kind list as the samples, each taking the kind's icon,
    // title and example.
    ok = s.shoot("builder-add-sheet", QSize(1280, 720), [&](QQuickItem&) {
        push(screens::templateBuilder(scope, nullptr));
        std::vector<SheetRow> kinds;
        for (const BlockKindInfo& kind : blockKinds())
            kinds.push_back({kind.icon, kind.title, kind.example});
        scope.dialogs().chooseFromSheet("Add to the form", kinds);
    }) && ok;
    // One pair of shots per block kind, each opening the editor on that kind's sample block.
    for (const BlockKindInfo& kind : blockKinds())
        ok = s.shootBoth("block-editor-" + kindName(kind.kind), [&](QQuickItem&) {
            push(screens::blockEditor(scope, sampleBlock(kind.kind)));
        }) && ok;
    ok = s.shoot("block-editor-band-dialog", QSize(1280, 720), [&](QQuickItem&) {
        push(screens::blockEditor(scope, sampleBlock(BlockKind::number)));
        // The band dialog is seeded with the same values as the sample number block's second band.
        askBand(scope.dialogs(), Band{0.5, "Moderate (0.2 to 0.5 mm)", true});
    }) && ok;
    // severity matches column 1 of the sample table block, so the dialog opens on a column the
    // editor already shows.
    ColumnDef severity(CellKind::choice);
    severity.label = "Severity";
    severity.options = {"Minor", "Moderate", "Major"};
    ok = s.shoot("block-editor-column-dialog", QSize(1280, 720), [&](QQuickItem&) {
        push(screens::blockEditor(scope, sampleBlock(BlockKind::table)));
        askColumn(scope.dialogs(), severity);
    }) && ok;
    return ok;
}

// Registers the shots under the name "builder".
const RegisterShots registered("builder", builderShots);

}  // namespace
}  // namespace kestrova::snapshot
