/*
 * Renders a job as Markdown text. SummaryWriter appends each line to text_ through line(), and
 * build() fixes the section order: details, flagged items, changes since the earlier visit, each
 * area with its structures, then site plans. The flagged list and each record block both take
 * their lines from resultsFor, using the structure's exposure. Plan lines instead look a template
 * up by id in latest_. Photo and plan paths are named only when the caller passes them.
 */
#include "export/summary.h"

#include <QStringList>

#include "calc/calc.h"
#include "calc/site_plan_pins.h"
#include "calc/visit_changes.h"
#include "export/safe_names.h"

namespace kestrova {
namespace {

// The separator between a test's name and its instance label, the same one photoLabel uses.
const QString kDot = QStringLiteral(" · ");

QString orDash(const QString& text) {
    return text.isEmpty() ? QStringLiteral("-") : text;
}

QString testTitle(const TestTemplate& tmpl, const TestRecord& record) {
    return record.label.isEmpty() ? tmpl.name : tmpl.name + kDot + record.label;
}

class SummaryWriter {
  public:
    // Holds references to sources and project, so both must outlive the writer; buildSummary keeps
    // the writer a temporary.
    SummaryWriter(const JobSources& sources, const Project& project, const PhotoPaths* photos,
                  const std::vector<PlanPath>* plans)
        : sources_(sources),
          project_(project),
          photos_(photos),
          plans_(plans),
          latest_(sources.latestTemplates()) {}

    QString build() {
        // Flags are gathered first because their count goes into the heading, but the details are
        // written above them.
        const QStringList flags = flaggedItems();
        details();
        line("## Items flagged for attention (" + QString::number(flags.size()) + ")");
        line();
        if (flags.isEmpty()) line("None.");
        for (const QString& item : flags) line("- " + item);
        line();
        // The section is shown only when the job names a previous project; whether that job can be
        // found is settled inside.
        if (!project_.previousProjectId.isEmpty()) changesSinceLastVisit();
        for (const Area& area : project_.areas) {
            line("## " + (area.name.isEmpty() ? QStringLiteral("Area") : area.name));
            if (!area.notes.isEmpty()) line(area.notes);
            line();
            for (const Structure& structure : area.structures) structureBlock(structure);
        }
        if (!project_.sitePlans.empty()) sitePlans();
        return text_;
    }

  private:
    void line(const QString& text = {}) {
        text_ += text;
        // Each line ends in a single line feed and never a carriage return, whatever the platform.
        text_ += u'\n';
    }

    QStringList flaggedItems() const {
        QStringList items;
        for (const Area& area : project_.areas) {
            for (const Structure& structure : area.structures) {
                for (const TestRecord& record : structure.records) {
                    const TestTemplate* tmpl = sources_.templateFor(record);
                    // A record whose template sources cannot find gives no flags, and recordBlock
                    // skips it the same way.
                    if (!tmpl) continue;
                    for (const ResultLine& l : resultsFor(*tmpl, record, structure.exposure)) {
                        if (l.level != LineLevel::flag) continue;
                        // Reads like "North / Pier 2 / Cover · east: Depth = 12", with the note in
                        // brackets when there is one.
                        QString item = area.name + " / " + structureName(structure) + " / " +
                                       testTitle(*tmpl, record) + ": " + l.label + " = " + l.value;
                        if (!l.note.isEmpty()) item += " (" + l.note + ")";
                        items << item;
                    }
                }
            }
        }
        return items;
    }

    // Only for a job that follows an earlier visit.
    void changesSinceLastVisit() {
        const VisitChanges changes = kestrova::changesSinceLastVisit(
            project_, sources_.earlierVisit(),
            [this](const TestRecord& record) { return sources_.templateFor(record); });
        // Every state other than here gets the fallback text instead of a list;
        // changes.earlierProject is dereferenced only after this check.
        if (changes.earlier != EarlierVisit::here) {
            line("## Changes since the earlier inspection");
            line();
            line("The earlier visit is not here: its job is not in this data folder.");
            line();
            return;
        }
        line("## Changes since the inspection of " + d(changes.earlierProject->visitDate));
        line();
        if (changes.changes.empty()) line("None.");
        // An empty value before or after reads "-", so a value that was empty before shows as "- →
        // 5".
        for (const VisitChange& c : changes.changes)
            line("- " + c.area->name + " / " + structureName(*c.structure) + " / " + c.test + ": " +
                 c.item + ": " + orDash(c.before) + " \u2192 " + orDash(c.after) + " (" +
                 changeKindText(c.kind) + ")");
        line();
    }

    void details() {
        const Project& p = project_;
        line("# Kestrova: " + p.titleOrUntitled());
        line();
        line("- Client: " + orDash(p.client));
        line("- Site: " + orDash(p.site));
        line("- Inspection date: " + d(p.visitDate));
        line("- Engineer: " + orDash(p.engineer));
        if (!p.weather.isEmpty()) line("- Weather: " + p.weather);
        if (!p.equipment.isEmpty())
            line("- Equipment: " + QString(p.equipment).replace(u'\n', QStringLiteral("; ")));
        const std::vector<Structure*> structures = p.structures();
        line("- Areas: " + QString::number(p.areas.size()) +
             "; structures: " + QString::number(structures.size()));
        const PlanCounts counts = countsFor(structures);
        line("- Planned tests: " + QString::number(counts.total()) + "; done " +
             QString::number(counts.done) + "; not done with reason " +
             QString::number(counts.leftWithReason) + "; skipped " +
             QString::number(counts.skipped) + "; still open " +
             QString::number(counts.inProgress + counts.notStarted));
        if (!p.notes.isEmpty()) line("- Site notes: " + p.notes);
        line();
    }

    void structureBlock(const Structure& s) {
        line("### " + structureName(s) + " (" + s.type + ")");
        // The two trailing spaces are a Markdown hard break, which keeps Location, Exposure and
        // Notes on separate lines within one paragraph.
        if (!s.location.isEmpty()) line("Location: " + s.location + "  ");
        if (!s.exposure.isEmpty()) line("Exposure classification (AS 3600): " + s.exposure + "  ");
        if (!s.notes.isEmpty()) line("Notes: " + s.notes + "  ");
        line();
        for (const PlanEntry& entry : s.plan) planLine(s, entry);
        line();
        for (const TestRecord& record : s.records) recordBlock(s, record);
        generalPhotos(s);
    }

    void planLine(const Structure& s, const PlanEntry& entry) {
        const PlanStatus status = s.statusOf(entry.templateId);
        // Done, left with reason and skipped tick the box; any other status leaves it empty.
        const bool resolved = status == PlanStatus::done || status == PlanStatus::leftWithReason ||
                              status == PlanStatus::skipped;
        // A plan entry carries only a template id, so it is named from the map built by
        // latestTemplates; an id missing there shows raw.
        const TestTemplate* tmpl = latest_.value(entry.templateId, nullptr);
        QString text = QStringLiteral("- [") + (resolved ? u'x' : u' ') + "] " +
                       (tmpl ? tmpl->name : entry.templateId) + ": " +
                       PlanStatusLabel::label(status);
        const bool reasoned = status == PlanStatus::leftWithReason || status == PlanStatus::skipped;
        // A reason is printed only for the two statuses that take one, and only when it is filled
        // in.
        if (reasoned && !entry.reason.isEmpty()) text += ": " + entry.reason;
        line(text);
    }

    void recordBlock(const Structure& s, const TestRecord& record) {
        const TestTemplate* tmpl = sources_.templateFor(record);
        // When the template is missing, neither the record's lines nor its photos appear.
        if (!tmpl) return;
        QString heading = "#### " + testTitle(*tmpl, record);
        if (!record.complete) heading += " (not marked complete)";
        line(heading);

        std::vector<const Photo*> photos;
        // Comparing the optional record id with the record's id never matches a photo that has
        // none, so general photos stay out of this list.
        for (const Photo& photo : s.photos)
            if (photo.recordId == record.id) photos.push_back(&photo);

        const std::vector<ResultLine> lines = resultsFor(*tmpl, record, s.exposure);
        // The text for no result lines tells records that have only photos apart from records that
        // have nothing.
        if (lines.empty()) line(photos.empty() ? "No entries." : "Photos only.");
        for (const ResultLine& l : lines) {
            QString text = "- " + l.label + ": " + l.value;
            if (!l.note.isEmpty()) text += " (" + l.note + ")";
            if (l.level == LineLevel::flag) text += " **FLAG**";
            line(text);
        }
        for (const Photo* photo : photos) {
            QString text = QStringLiteral("- Photo");
            if (photo->blockId) {
                // A block id the template does not have leaves the photo without a label instead
                // of failing.
                if (const Block* block = tmpl->blockById(*photo->blockId))
                    text += " (" + block->label + ")";
            }
            line(text + ": " + place(*photo) + caption(*photo));
        }
        line();
    }

    void generalPhotos(const Structure& s) {
        bool any = false;
        for (const Photo& photo : s.photos) {
            if (photo.recordId) continue;
            // The heading is written once, before the first general photo; a structure with no
            // general photos gets neither the heading nor a blank line.
            if (!any) line("#### General photos");
            any = true;
            line("- " + place(photo) + caption(photo));
        }
        if (any) line();
    }

    void sitePlans() {
        line("## Site plans");
        line();
        const TemplateOf templateFor = [this](const TestRecord& record) {
            return sources_.templateFor(record);
        };
        for (const SitePlan& plan : project_.sitePlans) {
            line("### " + (plan.name.isEmpty() ? QStringLiteral("Site plan") : plan.name));
            if (plans_) {
                // Plans are matched by id with a linear scan; when no plan paths are passed, no
                // Picture line is written.
                for (const PlanPath& path : *plans_)
                    if (path.planId == plan.id) line("Picture: " + path.picture + "  ");
            }
            line();
            const std::vector<PlacedPin> pins = placedPins(project_, plan, templateFor);
            if (pins.empty()) line("No structures placed.");
            for (const PlacedPin& pin : pins) {
                QString text = QString::number(pin.number) + ". " + pin.area->name + " / " +
                               structureName(*pin.structure) + ": " + pinStatusText(pin.status);
                // Gives "1 flag" or "3 flags"; zero flags adds nothing.
                if (pin.flags > 0)
                    text += ", " + QString::number(pin.flags) +
                            (pin.flags == 1 ? QStringLiteral(" flag") : QStringLiteral(" flags"));
                line(text);
            }
            line();
        }
    }

    QString place(const Photo& photo) const {
        if (photos_) {
            // With no export path for the photo, the text depends only on whether it has a file.
            if (const QString* path = photos_->find(photo.id)) return *path;
        }
        return photo.fileId ? QStringLiteral("photo") : QStringLiteral("example photo (no file)");
    }

    static QString caption(const Photo& photo) {
        return photo.caption.isEmpty() ? QString() : " - " + photo.caption;
    }

    const JobSources& sources_;
    const Project& project_;
    const PhotoPaths* photos_;
    const std::vector<PlanPath>* plans_;
    // Copied once at construction and used only by planLine, keyed by template id.
    const QHash<QString, const TestTemplate*> latest_;
    QString text_;
};

}  // namespace

QString buildSummary(const JobSources& sources, const Project& project, const PhotoPaths* photos,
                     const std::vector<PlanPath>* plans) {
    // A fresh writer is made for each call, so text_ starts empty every time.
    return SummaryWriter(sources, project, photos, plans).build();
}

}  // namespace kestrova
