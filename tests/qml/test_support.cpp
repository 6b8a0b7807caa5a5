/*
 * Implements the helper object that QML tests call to get screens, models, dialogs and stored data
 * backed by real application state. It keeps several Harness instances, each with its own state
 * and scope: one with the example job, an empty one, and others made on first use for an
 * areas-only job, named jobs and a large job. What it creates for QML is parented to it, and the
 * destructor removes the screens before the harnesses go. Dialog results arrive asynchronously and
 * are reported as short text through answer(), which keeps it and emits answered.
 */
#include "test_support.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QQuickWindow>
#include <QVariantMap>

#include <QBuffer>
#include <QImage>

#include "demo/demo.h"
#include "models/futures.h"
#include "models/ids.h"
#include "models/test_template.h"
#include "screens/report_screen/approval_dialog_model.h"
#include "screens/report_screen/report_screen.h"
#include "screens/summary_screen/summary_screen.h"
#include "templates/templates.h"
#include "widgets/date_picker_model.h"
#include "widgets/pickers.h"

namespace kestrova::testing {

namespace {

// The example job grown with structures that plan and hold every built-in test, to about 1 MB
// of document.
Project largeJob() {
    Project project = exampleProject();
    const std::vector<TestTemplate> templates = builtInTemplates();
    const QString note = QStringLiteral(
        "Hairline cracking along the north face; grout pad sound; anchor nuts tight. ");
    Area* area = nullptr;
    for (int i = 0;; ++i) {
        // The whole document is serialized only every 20 structures, and the loop ends once its
        // text reaches 1,000,000 characters.
        if (i % 20 == 0 && projectDocumentText(project).size() >= 1'000'000) break;
        // Every 50 structures start a new area: i = 0 gives Rack 1, i = 50 gives Rack 2. Because i
        // = 0 takes this branch, area is set before its first use.
        if (i % 50 == 0) {
            area = &project.areas.append(Area{});
            area->name = "Rack " + QString::number(i / 50 + 1);
        }
        Structure& structure = area->structures.append(Structure{});
        structure.name = "P" + QString::number(i + 1);
        structure.type = "Concrete pedestal";
        structure.location = "Grid B/" + QString::number(i % 40);
        // Three copies of the note per structure add bulk to the document.
        structure.notes = note.repeated(3);
        // One plan entry left to do and one record per built-in template, each record carrying the
        // note as its notes value.
        for (const TestTemplate& tmpl : templates) {
            structure.plan.append(PlanEntry{tmpl.id, PlanDecision::todo, ""});
            TestRecord& record = structure.records.append(TestRecord{});
            record.templateId = tmpl.id;
            record.templateVersion = tmpl.version;
            record.values()["notes"] = note.toStdString();
        }
    }
    return project;
}

}  // namespace

LargeProject::LargeProject(QObject* parent)
    : QObject(parent), harness_(std::make_unique<Harness>()) {
    // The job goes into a harness of its own and is shown on a plain screen; the harness is
    // settled before the constructor returns.
    project_ = &harness_->add(largeJob());
    screen_ = &harness_->show(PlainScreen::forProject(*harness_->scope, *project_));
    harness_->settle();
}

LargeProject::~LargeProject() = default;

QString LargeProject::name() const {
    return project_->name;
}

void LargeProject::rename(const QString& name) {
    // The change is saved before nameChanged goes out; storedDocument settles the harness before
    // it reads.
    project_->name = name;
    harness_->state->saveProject(*project_);
    emit nameChanged();
}

int LargeProject::refreshCount() const {
    return screen_->refreshCount();
}

QByteArray LargeProject::storedDocument() {
    harness_->settle();
    // The document is kept under "project_" plus the job id; when none is found an empty array is
    // returned.
    return await(harness_->store->readDoc("project_" + project_->id)).value_or(QByteArray());
}

QString LargeProject::storedName() {
    const QByteArray text = storedDocument();
    // Reads the name by parsing the stored text, not from the job in memory.
    return projectFromDocument(std::string_view(text.constData(), size_t(text.size()))).name;
}

int LargeProject::storedSize() {
    return int(storedDocument().size());
}

// A record form of every block kind over a record of its own.
struct TestSupport::Scratch {
    TestTemplate tmpl;
    TestRecord record;
    std::vector<Photo> photos;
    // Not owned here; the form is created as a child of the TestSupport.
    RecordForm* form = nullptr;
};

TestSupport::TestSupport()
    : example_(std::make_unique<Harness>()), empty_(std::make_unique<Harness>()) {
    // Only example_ is given a job; empty_ stays without any.
    example_->add(exampleProject());
}

// Members are destroyed before the QObject base deletes its children, so deleting the screens here
// is what makes them go first.
TestSupport::~TestSupport() {
    // The screens go before the states they show.
    qDeleteAll(findChildren<ScreenController*>(Qt::FindDirectChildrenOnly));
}

PlanCountsValue TestSupport::planCounts(int done, int reason, int skipped, int inProgress,
                                        int notStarted) const {
    return PlanCountsValue(PlanCounts{done, reason, skipped, inProgress, notStarted});
}

QVariantList TestSupport::photoChoices(bool camera) const {
    QVariantList maps;
    for (const PhotoChoice& choice : kestrova::photoChoices(camera))
        maps.append(QVariantMap{{"icon", choice.icon}, {"title", choice.label}, {"subtitle", ""}});
    return maps;
}

QString TestSupport::storedPhoto() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(0x1d, 0x4f, 0xd7));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    const QString fileId = newId();
    // Waits until the photo file is stored, so the returned id can be used at once.
    await(example_->state->putPhotoFile(fileId, jpeg));
    return fileId;
}

void TestSupport::showMessage(const QString& text) {
    example_->scope->messages()->show(text);
}

PlainScreen* TestSupport::plainScreen(const QString& title) {
    // A child of this object, so that QML does not take it.
    auto* screen = new PlainScreen(
        *example_->scope, [title] { return title; }, this);
    screen->flush();
    return screen;
}

TemplateBuilder* TestSupport::templateBuilder(const QString& templateId) {
    // An empty id gives the builder no template to start from.
    const TestTemplate* tmpl =
        templateId.isEmpty() ? nullptr : example_->state->templates().value(templateId);
    // Children of this object, so that QML does not take them.
    auto* builder = new TemplateBuilder(*example_->scope, tmpl, this);
    builder->setShown(true);
    builder->flush();
    return builder;
}

BlockEditor* TestSupport::blockEditor(int kind) {
    // The int from QML is cast to BlockKind as it is.
    auto* editor = new BlockEditor(*example_->scope, Block(static_cast<BlockKind>(kind)), this);
    editor->setShown(true);
    editor->flush();
    return editor;
}

void TestSupport::answer(const QString& text) {
    // Every dialog helper reports here: the last result is kept, and answered tells QML it is
    // ready.
    lastAnswer_ = text;
    emit answered();
}

void TestSupport::askText(const QString& initial, const QString& title) {
    dialogs_.askText(initial, title).then(this, [this](const std::optional<QString>& text) {
        // "text:" plus the typed text, or "none" when the dialog gave no text.
        answer(text ? "text:" + *text : "none");
    });
}

void TestSupport::confirm(const QString& title) {
    dialogs_.confirm(title, "Message").then(this, [this](bool ok) { answer(ok ? "yes" : "no"); });
}

void TestSupport::pickDate(const QString& selected) {
    // An empty or malformed ISO string gives an invalid QDate as the selected day; the two fixed
    // dates are passed as the range.
    kestrova::pickDate(dialogs_, QDate::fromString(selected, Qt::ISODate), QDate(2000, 1, 1),
                       QDate(2100, 1, 1))
        .then(this, [this](const std::optional<QDate>& date) {
            // "date:" plus the chosen day in ISO form, or "none".
            answer(date ? "date:" + date->toString(Qt::ISODate) : "none");
        });
}

void TestSupport::typeBurst(QQuickItem* item, const QString& text, int keysPerTurn) {
    QQuickWindow* window = item ? item->window() : nullptr;
    // A null item, or one without a window, types nothing.
    if (!window) return;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Printable ASCII characters have the key code of their upper-case form.
        const int key = text[i].toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(text[i]));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(text[i]));
        QCoreApplication::sendEvent(window, &press);
        QCoreApplication::sendEvent(window, &release);
        // The event loop runs only every keysPerTurn keys and after the last, so several keys
        // arrive between turns: with "abcde" and 2, events are processed after the 2nd, 4th and
        // 5th keys.
        if ((i + 1) % keysPerTurn == 0 || i + 1 == text.size()) QCoreApplication::processEvents();
    }
}

LargeProject* TestSupport::largeProject() {
    // The previous large job and its harness are destroyed before a new one is built, so at most
    // one exists at a time.
    largeProject_.reset();
    // A child of this object, so that QML does not take it.
    largeProject_ = std::make_unique<LargeProject>(this);
    return largeProject_.get();
}

void TestSupport::pickZip() {
    kestrova::pickZip(files_).then(this, [this](const std::optional<QString>& path) {
        answer(path ? "path:" + *path : "none");
    });
}

Project& TestSupport::screenJob(bool example) {
    // The example job is the first project of the example harness; otherwise a separate harness is
    // made on first use, holding one job, Tank farm, with one empty area.
    if (example) return example_->state->projects().front();
    if (!areasOnly_) {
        areasOnly_ = std::make_unique<Harness>();
        Project job;
        job.name = "Tank farm";
        job.areas.append(Area{}).name = "Area 1";
        areasOnly_->add(std::move(job));
    }
    return areasOnly_->state->projects().front();
}

SummaryScreen* TestSupport::summaryScreen(bool example) {
    Project& job = screenJob(example);
    AppScope& scope = example ? *example_->scope : *areasOnly_->scope;
    // Summary output goes to the system temporary folder.
    auto* screen = new SummaryScreen(scope, job, QDir::tempPath(), this);
    screen->setShown(true);
    return screen;
}

ReportScreen* TestSupport::reportScreen(bool example) {
    Project& job = screenJob(example);
    auto* screen = new ReportScreen(example ? *example_->scope : *areasOnly_->scope, job, this);
    screen->setShown(true);
    return screen;
}

void TestSupport::holdSaveDialogs() {
    // Makes sure the areas-only harness exists, since holdSaves is set on its files.
    screenJob(false);
    areasOnly_->files->holdSaves = true;
}

void TestSupport::releaseSaveDialogs() {
    // Does nothing if the areas-only harness was never made.
    if (areasOnly_) areasOnly_->files->releaseSaves();
}

namespace {

// The item's node of the accessibility tree, once a reader has connected.
QAccessibleInterface* accessibleOf(QQuickItem* item) {
    // Accessibility is switched on before each query; a null item gives no node.
    QAccessible::setActive(true);
    return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
}

}  // namespace

int TestSupport::accessibleRole(QQuickItem* item) const {
    QAccessibleInterface* node = accessibleOf(item);
    // -1 stands for no node.
    return node ? int(node->role()) : -1;
}

bool TestSupport::accessibleChecked(QQuickItem* item) const {
    QAccessibleInterface* node = accessibleOf(item);
    return node && node->state().checked;
}

QStringList TestSupport::accessibleActions(QQuickItem* item) const {
    QAccessibleInterface* node = accessibleOf(item);
    return node && node->actionInterface() ? node->actionInterface()->actionNames() : QStringList();
}

bool TestSupport::act(QQuickItem* item, const QString& action) const {
    // Checking the listed actions first means doAction is only reached when the node has an action
    // interface offering this action.
    if (!accessibleActions(item).contains(action)) return false;
    accessibleOf(item)->actionInterface()->doAction(action);
    return true;
}

QObject* TestSupport::approvalModel(const QString& engineer) {
    return new ApprovalDialogModel(engineer, this);
}

Project& TestSupport::job(const QString& name) {
    // Built on the first call: the example job, a copy of it with status approved, and an empty
    // job, all in one harness.
    if (!jobs_) {
        jobs_ = std::make_unique<Harness>();
        Project locked = exampleProject();
        locked.status = ProjectStatus::approved;
        jobsByName_.insert("example", &jobs_->add(exampleProject()));
        jobsByName_.insert("locked", &jobs_->add(std::move(locked)));
        jobsByName_.insert("empty", &jobs_->add(Project{}));
    }
    // Any other name is a new blank job of its own.
    if (!jobsByName_.contains(name)) jobsByName_.insert(name, &jobs_->add(Project{}));
    // A name asked for again returns the job made for it the first time.
    return *jobsByName_.value(name);
}

ProjectScreen* TestSupport::projectScreen(const QString& name) {
    Project& project = job(name);
    // Project and plan screens use the named jobs' harness, not the example one.
    auto* screen = new ProjectScreen(*jobs_->scope, project, this);
    screen->setShown(true);
    screen->flush();
    return screen;
}

PlanScreen* TestSupport::planScreen(const QString& name) {
    Project& project = job(name);
    auto* screen = new PlanScreen(*jobs_->scope, project, this);
    screen->setShown(true);
    screen->flush();
    return screen;
}

AddStructuresModel* TestSupport::addStructuresModel(int startNumber) {
    return new AddStructuresModel(startNumber, this);
}

// --- The structure screen ---

StructureScreen* TestSupport::structureScreen(const QString& name) {
    // Looks only in the example job; the first structure with the name wins, and no match gives
    // null. This screen is flushed but not set shown.
    Project& project = example_->state->projects().front();
    for (Structure* structure : project.structures()) {
        if (structure->name != name) continue;
        auto* screen = new StructureScreen(*example_->scope, project, *structure, this);
        screen->flush();
        return screen;
    }
    return nullptr;
}

PhotoViewerModel* TestSupport::photoViewerModel(const QString& caption, bool editable) {
    Photo photo;
    photo.caption = caption;
    // The caption is also passed as a shared string that starts with the same text.
    return new PhotoViewerModel(example_->scope->stateObject(), photo, editable,
                                std::make_shared<QString>(caption), this);
}

// --- The record screen and the record form ---

RecordController* TestSupport::recordScreen(const QString& name, const QString& templateId,
                                            int entry) {
    Project& project = example_->state->projects().front();
    for (Structure* structure : project.structures()) {
        if (structure->name != name) continue;
        const std::vector<TestRecord*> records = structure->recordsFor(templateId);
        // entry indexes the structure's records for that template; an index out of range gives
        // null without trying other structures of the same name.
        if (entry < 0 || entry >= int(records.size())) return nullptr;
        auto* screen =
            new RecordController(*example_->scope, project, *structure, *records[entry], this);
        screen->setShown(true);
        return screen;
    }
    return nullptr;
}

namespace {

Block scratchBlock(BlockKind kind, const QString& id, const QString& label) {
    Block block(kind, id);
    block.label = label;
    return block;
}

// One block of each kind, in an order where Tab goes from the text to the readings.
std::vector<Block> scratchBlocks(const QString& suffix) {
    // Every id gets the suffix, so copies of the set do not share block ids.
    std::vector<Block> blocks;
    blocks.push_back(scratchBlock(BlockKind::header, "head" + suffix, "Crack details"));
    Block note = scratchBlock(BlockKind::instruction, "note" + suffix, "Before you start");
    note.help = "Check the area is safe.";
    blocks.push_back(note);
    Block bolts = scratchBlock(BlockKind::yesNoNa, "bolts" + suffix, "Cracks around anchor bolts");
    bolts.flagAnswer = "Y";
    blocks.push_back(bolts);
    Block grout = scratchBlock(BlockKind::choice, "grout" + suffix, "Grout condition");
    grout.options = {"Good", "Cracked", "Missing / voids"};
    grout.flagAnswer = "Cracked";
    blocks.push_back(grout);
    Block tools = scratchBlock(BlockKind::multi, "tools" + suffix, "Equipment used");
    tools.options = {"Level", "Tape measure"};
    blocks.push_back(tools);
    blocks.push_back(scratchBlock(BlockKind::text, "location" + suffix, "Crack location"));
    Block rebound = scratchBlock(BlockKind::readings, "rebound" + suffix, "Rebound readings");
    rebound.readingsCount = 10;
    rebound.calc = SeriesCalc::astmC805;
    blocks.push_back(rebound);
    Block width = scratchBlock(BlockKind::number, "width" + suffix, "Crack width");
    width.unit = "mm";
    // Each band's first field is its upTo: up to 0.2, up to 0.5, then an open-ended last band, the
    // only one flagged.
    width.bands = {{0.2, "Minor (< 0.2 mm)", false},
                   {0.5, "Moderate (0.2 to 0.5 mm)", false},
                   {std::nullopt, "Major (> 0.5 mm)", true}};
    blocks.push_back(width);
    Block faces = scratchBlock(BlockKind::table, "faces" + suffix, "Surfaces checked");
    faces.rows = {"Top face"};
    // The column id is fixed at depth and takes no suffix.
    ColumnDef depth(CellKind::number, "depth");
    depth.label = "Depth";
    depth.unit = "mm";
    faces.columns = {depth};
    faces.allowAddRows = true;
    blocks.push_back(faces);
    blocks.push_back(scratchBlock(BlockKind::photo, "photo" + suffix, "Crack close-up"));
    return blocks;
}

}  // namespace

RecordForm* TestSupport::scratchForm(int copies) {
    scratch_ = std::make_unique<Scratch>();
    Scratch& scratch = *scratch_;
    scratch.tmpl.id = "scratch";
    scratch.tmpl.name = "Every kind";
    // Copy 0 has no suffix and copy n the suffix n, so two copies give ids such as head and head1;
    // zero copies give a template with no blocks.
    for (int copy = 0; copy < copies; ++copy)
        for (Block& block : scratchBlocks(copy == 0 ? QString() : QString::number(copy)))
            scratch.tmpl.blocks.push_back(std::move(block));
    scratch.record.id = newId();
    scratch.record.templateId = scratch.tmpl.id;
    RecordForm::Hooks hooks;
    // As the record screen does: every change shows the form again.
    hooks.changed = [&scratch] { scratch.form->show(scratch.tmpl, "B1", true); };
    // Returns pointers into photos, which a later push_back may move; addScratchPhoto shows the
    // form again after each push.
    hooks.photosFor = [&scratch](const QString& blockId) {
        std::vector<const Photo*> found;
        for (const Photo& photo : scratch.photos)
            if (photo.blockId == blockId) found.push_back(&photo);
        return found;
    };
    scratch.form = new RecordForm(scratch.record, std::move(hooks), this);
    // Shown once here with the same arguments the hook and the setters use.
    scratch.form->show(scratch.tmpl, "B1", true);
    return scratch.form;
}

QString TestSupport::scratchAnswer(const QString& blockId) const {
    // Empty when no scratch form was made or the block has no value; otherwise the value's JSON
    // text.
    if (!scratch_) return {};
    const Json& values = scratch_->record.values();
    const auto found = values.find(toStd(blockId));
    return found == values.end() ? QString() : toQString(found->dump());
}

void TestSupport::setScratchAnswer(const QString& blockId, const QString& json) {
    if (!scratch_) return;
    // The text is parsed as JSON and stored under the block id, replacing any value; the form is
    // then shown again to pick it up.
    scratch_->record.values()[toStd(blockId)] = parseJson(toStd(json));
    scratch_->form->show(scratch_->tmpl, "B1", true);
}

void TestSupport::addScratchPhoto() {
    if (!scratch_) return;
    Photo photo;
    photo.fileId = newId();
    // Tied to block id photo, which matches the photo block of the first copy only.
    photo.blockId = "photo";
    photo.recordId = scratch_->record.id;
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    picture.save(&png, "PNG");
    // The PNG goes into the state's photo cache under the file id, not into the store.
    example_->state->photoCache().put(*photo.fileId, png.data());
    scratch_->photos.push_back(std::move(photo));
    scratch_->form->show(scratch_->tmpl, "B1", true);
}

}  // namespace kestrova::testing
