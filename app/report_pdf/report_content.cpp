/*
 * Builds what the report says as flow items: the cover's top and foot stacks, and the body's
 * sections pushed one after another onto a single vector in reading order. Each section appends
 * headings, paragraphs, tables, bands and photo tiles sized for the frame's width. Section numbers
 * are written into the headings, and sectionAfterSummary moves findings and tests not done down
 * one place when the project names a previous project, because the changes section then takes
 * number 4. Table rows are flagged by adding the row's index to flagRows just before that row is
 * pushed.
 */
#include "report_pdf/report_content.h"

#include <QSet>

#include "calc/calc.h"
#include "calc/visit_changes.h"
#include "export/photo_paths.h"
#include "export/safe_names.h"
#include "report_pdf/disclaimer.h"
#include "report_pdf/report_table.h"
#include "report_pdf/report_theme.h"
#include "report_pdf/site_plan_figure.h"

namespace kestrova::report {
namespace {

using namespace report_theme;

// Decoded once from UTF-8; the same text closes the cover's foot and the body.
const QString kDisclaimerText = QString::fromUtf8(kDisclaimer);

// Adds up the structures of every area; a project with no areas gives 0.
int structureCount(const Project& project) {
    int n = 0;
    for (const Area& a : project.areas) n += static_cast<int>(a.structures.size());
    return n;
}

// breaksFreely is left at its default, so a long paragraph may split across a page between its
// lines.
void paragraph(std::vector<FlowItem>& flow, const Frame& frame, const QString& content,
               const TextStyle& style = {}) {
    flow.push_back(text(frame, content, style));
}

void subHeading(std::vector<FlowItem>& flow, const Frame& frame, const QString& content) {
    // Lighter than h1: base size, 6 above and 3 below.
    heading(flow, frame, content, {Face::bold, kBaseSize, kInk}, 6, 3);
}

// The sections after the summary move down one place when the changes since the last visit
// come in between.
int sectionAfterSummary(const Project& project, int number) {
    // For example, the findings section (4) becomes 5 and tests not done (5) becomes 6 when
    // previousProjectId is set.
    return project.previousProjectId.isEmpty() ? number : number + 1;
}

QString scopeSentence(const Project& project, const PlanCounts& counts) {
    QString s = QString(
                    "%1 structure(s) in %2 area(s) were inspected on %3. %4 of %5 planned "
                    "tests were completed")
                    .arg(structureCount(project))
                    .arg(project.areas.size())
                    .arg(d(project.visitDate))
                    .arg(counts.done)
                    .arg(counts.total());
    // The clause appears only when at least one test was left with a reason or skipped. For
    // example, two such tests give "; 2 were not done (see section 5)", or section 6 when the
    // changes section is present.
    const int notDone = counts.leftWithReason + counts.skipped;
    if (notDone >= 1)
        s += QString("; %1 were not done (see section %2)")
                 .arg(notDone)
                 .arg(sectionAfterSummary(project, 5));
    return s + ".";
}

void scope(std::vector<FlowItem>& flow, const JobSources& sources, const Project& project,
           const Frame& frame, const PlanCounts& counts) {
    h1(flow, frame, "1  Scope and method");
    paragraph(flow, frame, scopeSentence(project, counts));
    flow.push_back(space(4));
    // One bullet per template in the order templatesUsed returns them; the description follows the
    // name only when it is not empty.
    for (const TestTemplate* t : templatesUsed(sources, project))
        flow.push_back(
            bullet(frame, t->description.isEmpty() ? t->name : t->name + ": " + t->description));
}

// The number of flag lines in a structure and their labels in record order; labels may repeat
// here, and keyFlaggedItems removes the repeats.
struct StructureFlags {
    int count = 0;
    QStringList labels;
};

StructureFlags flagsOf(const JobSources& sources, const Structure& structure) {
    StructureFlags flags;
    for (const TestRecord& record : structure.records) {
        const TestTemplate* tmpl = sources.templateFor(record);
        // A record whose template is not held adds no flags.
        if (!tmpl) continue;
        for (const ResultLine& line : resultsFor(*tmpl, record, structure.exposure)) {
            if (line.level != LineLevel::flag) continue;
            ++flags.count;
            flags.labels.append(line.label);
        }
    }
    return flags;
}

void summary(std::vector<FlowItem>& flow, const JobSources& sources, const Project& project,
             const Frame& frame) {
    h1(flow, frame, "3  Summary");
    TableContent table;
    table.headers = {"Area", "Structure", "Type", "Tests done", "Flags", "Key flagged items"};
    // The pair names column 5, the "Key flagged items" column, by its index.
    table.widths = {{5, 2.5}};
    for (const Area& area : project.areas) {
        for (const Structure& s : area.structures) {
            // countsFor on a list of one structure gives this structure's counts alone, shown as
            // done/total, for example "3/4".
            const PlanCounts counts = countsFor({&s});
            const StructureFlags flags = flagsOf(sources, s);
            table.rows.push_back({area.name, structureName(s), s.type,
                                  QString("%1/%2").arg(counts.done).arg(counts.total()),
                                  flags.count > 0 ? QString::number(flags.count) : "-",
                                  keyFlaggedItems(flags.labels)});
        }
    }
    addTable(flow, frame.fonts, table, frame.width, frame.height);
}

QString bandDetails(const Structure& s) {
    QStringList parts;
    if (!s.location.isEmpty()) parts.append(s.location);
    if (!s.exposure.isEmpty()) parts.append("Exposure " + s.exposure);
    // Joined with a middle dot; empty when the structure has neither a location nor an exposure.
    return parts.join(QString::fromUtf8(" · "));
}

QString flagNote(const ResultLine& line) {
    // The trim removes the trailing space when the note is empty, so a flag line with no note
    // reads "FLAG".
    return line.level == LineLevel::flag ? ("FLAG " + line.note).trimmed() : line.note;
}

void results(std::vector<FlowItem>& flow, const JobSources& sources, const Structure& s,
             const Frame& frame) {
    // Each record with a held template and at least one result line gets its own subheading and
    // table; the record's label, when set, follows the template name after a middle dot.
    for (const TestRecord& record : s.records) {
        const TestTemplate* tmpl = sources.templateFor(record);
        if (!tmpl) continue;
        const std::vector<ResultLine> lines = resultsFor(*tmpl, record, s.exposure);
        if (lines.empty()) continue;
        subHeading(flow, frame,
                   record.label.isEmpty() ? tmpl->name
                                          : tmpl->name + QString::fromUtf8(" · ") + record.label);
        TableContent table;
        table.headers = {"Item", "Result", "Note"};
        table.widths = {{0, 2}, {1, 2.2}};
        for (const ResultLine& line : lines) {
            // rows.size() before the push is the index the new row will take.
            if (line.level == LineLevel::flag)
                table.flagRows.insert(static_cast<int>(table.rows.size()));
            table.rows.push_back({line.label, line.value, flagNote(line)});
        }
        addTable(flow, frame.fonts, table, frame.width, frame.height);
    }
}

// What the photo shows: its block's label, "General" without a record, or the record's title.
QString photoSubject(const JobSources& sources, const Structure& s, const Photo& photo) {
    // Linear search of this structure's records for the photo's record id; a photo with no record
    // id, or with an id that is not found, is "General".
    const TestRecord* record = nullptr;
    if (photo.recordId) {
        for (const TestRecord& r : s.records) {
            if (r.id == *photo.recordId) {
                record = &r;
                break;
            }
        }
    }
    if (!record) return "General";
    const TestTemplate* tmpl = sources.templateFor(*record);
    // The block's label is used only when both the template and the block are found; otherwise
    // recordTitle gets the template pointer, which may be null here.
    if (tmpl && photo.blockId)
        if (const Block* block = tmpl->blockById(*photo.blockId)) return block->label;
    return recordTitle(tmpl, *record);
}

void photographs(std::vector<FlowItem>& flow, const JobSources& sources, const Structure& s,
                 const Frame& frame, const PhotoImages& images) {
    if (s.photos.empty()) return;
    subHeading(flow, frame, "Photographs");
    std::vector<PhotoTile> tiles;
    // Numbering starts at 1 for each structure, so the second photo reads "Photo ", the structure
    // name, "-2: " and then its subject.
    int k = 0;
    for (const Photo& photo : s.photos) {
        ++k;
        tiles.push_back(photoTile(frame, photo,
                                  QString("Photo %1-%2: %3")
                                      .arg(structureName(s))
                                      .arg(k)
                                      .arg(photoSubject(sources, s, photo))));
    }
    // The images callback is passed on with the tiles, so the photos are read when the tiles are
    // painted.
    addTileRows(flow, frame, std::move(tiles), images);
}

void findings(std::vector<FlowItem>& flow, const JobSources& sources, const Project& project,
              const Frame& frame, const PhotoImages& images) {
    h1(flow, frame, QString::number(sectionAfterSummary(project, 4)) + "  Findings");
    for (const Area& area : project.areas) {
        // Within each area: 8 of space, the structure's band, 4 of space, the notes when present,
        // then its results and photographs.
        heading(flow, frame, area.name, {Face::bold, 13, kInk}, 6, 2);
        for (const Structure& s : area.structures) {
            flow.push_back(space(8));
            flow.push_back(band(frame, structureName(s) + "  " + s.type, bandDetails(s)));
            flow.push_back(space(4));
            if (!s.notes.isEmpty()) flow.push_back(kv(frame, "Notes", s.notes));
            results(flow, sources, s, frame);
            photographs(flow, sources, s, frame, images);
        }
    }
}

// Only for a job that follows an earlier visit.
void changesSinceLastVisit(std::vector<FlowItem>& flow, const JobSources& sources,
                           const Project& project, const Frame& frame) {
    // Both visits' records are resolved through the same sources, and the lambda holds them by
    // reference for the length of the call.
    const VisitChanges changes = kestrova::changesSinceLastVisit(
        project, sources.earlierVisit(),
        [&sources](const TestRecord& record) { return sources.templateFor(record); });
    // When the earlier visit cannot be found, the section keeps its number 4 but holds only a
    // note.
    if (changes.earlier != EarlierVisit::here) {
        h1(flow, frame, "4  Changes since the earlier inspection");
        paragraph(flow, frame,
                  "The earlier visit is not here: its job is not in this data folder.");
        return;
    }
    // earlierProject is used only after the check above has shown that the earlier visit is here.
    h1(flow, frame, "4  Changes since the inspection of " + d(changes.earlierProject->visitDate));
    if (changes.changes.empty()) {
        paragraph(flow, frame, "No changes.");
        return;
    }
    TableContent table;
    table.headers = {"Structure", "Test", "Item", "Before", "After", "Change"};
    table.widths = {{1, 1.4}, {2, 1.6}, {3, 1.2}, {4, 1.2}};
    for (const VisitChange& c : changes.changes) {
        // Only new flags are highlighted; an empty before or after value is shown as "-".
        if (c.kind == ChangeKind::newFlag)
            table.flagRows.insert(static_cast<int>(table.rows.size()));
        table.rows.push_back({c.area->name + " / " + structureName(*c.structure), c.test, c.item,
                              c.before.isEmpty() ? "-" : c.before,
                              c.after.isEmpty() ? "-" : c.after, changeKindText(c.kind)});
    }
    addTable(flow, frame.fonts, table, frame.width, frame.height);
}

void testsNotDone(std::vector<FlowItem>& flow, const JobSources& sources, const Project& project,
                  const Frame& frame) {
    h1(flow, frame, QString::number(sectionAfterSummary(project, 5)) + "  Tests not done");
    // Template names come from the latest templates by id; when none is found, the row shows the
    // raw template id.
    const QHash<QString, const TestTemplate*>& latest = sources.latestTemplates();
    TableContent table;
    table.headers = {"Structure", "Test", "Status", "Reason"};
    for (const Area& area : project.areas) {
        for (const Structure& s : area.structures) {
            for (const PlanEntry& entry : s.plan) {
                const PlanStatus status = s.statusOf(entry.templateId);
                if (status == PlanStatus::done) continue;
                const TestTemplate* tmpl = latest.value(entry.templateId);
                table.rows.push_back({area.name + " / " + structureName(s),
                                      tmpl ? tmpl->name : entry.templateId,
                                      PlanStatusLabel::label(status), entry.reason});
            }
        }
    }
    // When every plan entry is done, a sentence takes the place of an empty table.
    if (table.rows.empty())
        paragraph(flow, frame, "All planned tests were completed.");
    else
        addTable(flow, frame.fonts, table, frame.width, frame.height);
}

// Every photo file under its name in the zip, when it was taken and its SHA-256, so that a
// reader can check the zip's files; a file that no longer matches is marked.
void photoFingerprints(std::vector<FlowItem>& flow, const JobSources& sources,
                       const Project& project, const Frame& frame, const PhotoChecks& checks) {
    const PhotoPaths paths = photoPaths(sources, project);
    // With no photo paths at all, the whole section, heading included, is left out.
    if (paths.empty()) return;
    h1(flow, frame, "Photo fingerprints");
    paragraph(flow, frame,
              "Each photo file of the project zip, under its name there, with the SHA-256 of the "
              "file as it was added. A file of the zip whose SHA-256 (worked out with any "
              "SHA-256 tool) is the one given here is the photo as it was added.");
    flow.push_back(space(4));
    TableContent table;
    table.headers = {"File in the zip", "Taken", "SHA-256"};
    table.widths = {{0, 1}};
    for (const Structure* s : project.structures()) {
        for (const Photo& photo : s->photos) {
            const QString* path = paths.find(photo.id);
            // A photo without a path in the zip gets no row.
            if (!path) continue;
            QString fingerprint = photo.sha256.isEmpty() ? QStringLiteral("-") : photo.sha256;
            // A photo missing from the checks counts as the same. For any other result the row is
            // flagged and a second line is added, and any result other than changed reads "file
            // not found".
            const FileCheck check = checks.value(photo.id, FileCheck::same);
            if (check != FileCheck::same) {
                table.flagRows.insert(static_cast<int>(table.rows.size()));
                fingerprint += check == FileCheck::changed ? "\nchanged since it was added"
                                                           : "\nfile not found";
            }
            table.rows.push_back(
                {*path, photo.capturedAt ? captureTime(*photo.capturedAt) : "-", fingerprint});
        }
    }
    addTable(flow, frame.fonts, table, frame.width, frame.height);
}

}  // namespace

bool isApproved(const Project& project) {
    // Both the approved status and the approval record are needed, so the cover and footer never
    // dereference an empty approval.
    return project.status == ProjectStatus::approved && project.approval.has_value();
}

QString keyFlaggedItems(const QStringList& flagLabels) {
    // Deduplication happens after the prefix is cut. For example, "Wall A: crack", "Wall B: crack"
    // and "spall" give "crack, spall". The loop stops at 4 distinct items.
    constexpr int kMost = 4;
    QStringList items;
    for (const QString& label : flagLabels) {
        const qsizetype colon = label.indexOf(": ");
        const QString item = colon < 0 ? label : label.mid(colon + 2);
        if (!items.contains(item)) items.append(item);
        if (items.size() == kMost) break;
    }
    return items.join(", ");
}

std::vector<const TestTemplate*> templatesUsed(const JobSources& sources, const Project& project) {
    std::vector<const TestTemplate*> used;
    // Maps a template id to its index in used, so a later record with the same id replaces the
    // pointer but keeps the first position.
    QHash<QString, std::size_t> place;
    for (const Area& area : project.areas) {
        for (const Structure& s : area.structures) {
            for (const TestRecord& record : s.records) {
                const TestTemplate* tmpl = sources.templateFor(record);
                if (!tmpl) continue;
                if (auto it = place.constFind(tmpl->id); it != place.constEnd()) {
                    used[*it] = tmpl;
                } else {
                    place.insert(tmpl->id, used.size());
                    used.push_back(tmpl);
                }
            }
        }
    }
    return used;
}

QString footerText(const Project& project) {
    // For example, job number, " · Report version 2", then either " · Approved " with the approval
    // date or " · DRAFT, not for issue".
    QString s = project.jobNumber + QString::fromUtf8(" · Report version ") +
                QString::number(project.reportVersion);
    if (isApproved(project))
        return s + QString::fromUtf8(" · Approved ") + d(project.approval->date);
    return s + QString::fromUtf8(" · DRAFT, not for issue");
}

Cover cover(const Project& project, const Frame& frame) {
    const bool approved = isApproved(project);
    Cover c;
    FlowItem bar;
    bar.height = 6;
    // An 80 by 6 block of report blue at the item's origin; the span argument is ignored.
    bar.paint = [](QPainter& p, Span) { p.fillRect(QRectF(0, 0, 80, 6), kBlue); };
    c.top.push_back(std::move(bar));
    c.top.push_back(space(24));
    c.top.push_back(text(frame, "Kestrova Report", {Face::bold, 26, kInk}));
    c.top.push_back(space(6));
    c.top.push_back(text(frame, project.name.isEmpty() ? "Untitled project" : project.name,
                         {Face::regular, 15, kMuted}));
    c.top.push_back(space(28));
    const QString counts =
        QString("%1 / %2").arg(project.areas.size()).arg(structureCount(project));
    for (const auto& [label, value] : std::initializer_list<std::pair<QString, QString>>{
             {"Job number", project.jobNumber},
             {"Client", project.client},
             {"Site", project.site},
             {"Inspection date", d(project.visitDate)},
             {"Weather", project.weather},
             {"Areas / structures", counts},
             {"Report version", QString::number(project.reportVersion)},
             {"Status", approved ? "Approved" : "Draft for engineer review"}})
        c.top.push_back(kv(frame, label, value));

    // 13 is the box's border of 1 plus its padding of 12, so the inner items are laid out 26
    // narrower than the frame.
    const Frame inner = frame.inset(13);
    std::vector<FlowItem> block;
    if (approved) {
        const Approval& a = *project.approval;
        block.push_back(text(inner, "Engineer approval", {Face::bold, kBaseSize, kInk}));
        block.push_back(space(6));
        block.push_back(text(inner, a.signature, {Face::italic, 18, kBlue}));
        block.push_back(space(4));
        block.push_back(kv(inner, "Name", a.name));
        block.push_back(kv(inner, "Qualification", a.qualification));
        block.push_back(kv(inner, "Date", d(a.date)));
    } else {
        block.push_back(text(inner,
                             "Not yet approved. This draft must be reviewed and approved by the "
                             "engineer before issue.",
                             {Face::regular, kBaseSize, kDraftRed}));
    }
    c.foot.push_back(box(frame, std::move(block), approved ? kBlue : kRule));
    c.foot.push_back(space(12));
    c.foot.push_back(text(frame, kDisclaimerText, {Face::regular, 8, kMuted}));
    return c;
}

std::vector<FlowItem> body(const JobSources& sources, const Project& project, const Frame& frame,
                           const PhotoImages& images, const PhotoChecks& checks) {
    // Counts over every structure, computed once for the scope sentence.
    const PlanCounts counts = countsFor(project.structures());
    std::vector<FlowItem> flow;
    scope(flow, sources, project, frame, counts);
    sitePlans(flow, sources, project, frame);
    if (!project.equipment.isEmpty()) {
        h1(flow, frame, "2  Equipment");
        paragraph(flow, frame, project.equipment);
    }
    summary(flow, sources, project, frame);
    // Placed between the summary and the findings under the same condition that makes
    // sectionAfterSummary shift the later numbers.
    if (!project.previousProjectId.isEmpty()) changesSinceLastVisit(flow, sources, project, frame);
    findings(flow, sources, project, frame, images);
    testsNotDone(flow, sources, project, frame);
    flow.push_back(space(10));
    // The disclaimer again, in amber at 8.5, always before the photo fingerprints.
    paragraph(flow, frame, kDisclaimerText, {Face::regular, 8.5, kNoteAmber});
    photoFingerprints(flow, sources, project, frame, checks);
    return flow;
}

}  // namespace kestrova::report
