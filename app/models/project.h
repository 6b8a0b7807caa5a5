#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "models/datetime.h"
#include "models/json.h"
#include "models/owned_list.h"

namespace kestrova {

enum class ProjectStatus { draft, approved };
enum class PlanDecision { todo, leftWithReason, skipped };
// Worked out from the plan entry and the records; never stored.
enum class PlanStatus { notStarted, inProgress, done, leftWithReason, skipped };

QString enumName(ProjectStatus value);
QString enumName(PlanDecision value);
QString enumName(PlanStatus value);

// Display texts of a plan status.
namespace PlanStatusLabel {
QString label(PlanStatus status);
}

// Every record reads itself with `read` from a Json tree (const: copied; mutable: large
// subtrees moved out) or from the fast parser's document read in place; the forms are
// instantiated in project.cpp.

// Passed to a record's constructor to leave its id and times unset, for readers that set
// every field themselves.
struct Blank {};

// The engineer's sign-off of one report version.
struct Approval {
    QString name;
    QString qualification;
    QString signature;
    DateTime date = DateTime::now();

    Json toJson() const;
    static Approval fromJson(const Json& json);
    template <typename J>
    static Approval read(J& json);
    bool operator==(const Approval&) const = default;
};

// One test planned for a structure, and what became of it.
struct PlanEntry {
    QString templateId;
    PlanDecision decision = PlanDecision::todo;
    QString reason;

    Json toJson() const;
    static PlanEntry fromJson(const Json& json);
    template <typename J>
    static PlanEntry read(J& json);
    bool operator==(const PlanEntry&) const = default;
};

// One filled-in test: answers keyed by block id.
struct TestRecord {
    QString id;
    QString templateId;
    int templateVersion = 1;
    QString label;
    bool complete = false;
    DateTime updatedAt;

    TestRecord();
    // Its answers are null until read: a record that keeps them as text holds no tree at all.
    explicit TestRecord(Blank) : values_(nullptr) {}
    // The answers, keyed by block id. A record read from a stored document keeps them as
    // compact text until they are first asked for, which most records of most jobs never are
    // in a session: the tree of a job's answers takes several times the memory of its text.
    // A first use is not safe from two threads at once; other threads work on copies.
    Json& values();
    const Json& values() const;
    Json toJson() const;
    static TestRecord fromJson(const Json& json);
    // Reads a value that is not needed afterwards: large subtrees are moved out of it.
    static TestRecord fromJson(Json&& json);
    bool operator==(const TestRecord& other) const;
    template <typename J>
    static TestRecord read(J& json);

  private:
    mutable Json values_ = Json::object();
    // When not empty: the answers as compact text, not yet made a tree (values_ is then null).
    mutable std::string valuesText_;
};

struct Photo {
    QString id;
    // Name of the image file in the photos folder; none for an entry without a file.
    std::optional<QString> fileId;
    QString caption;
    std::optional<QString> recordId;
    std::optional<QString> blockId;
    DateTime takenAt;
    // The SHA-256 of the file's bytes when it was added, in lowercase hexadecimal; empty when
    // not yet worked out. Written only when set.
    QString sha256;
    // When the picture was taken, as its EXIF data says; none when it does not. Written only
    // when set.
    std::optional<DateTime> capturedAt;
    // Shapes drawn over the picture, kept apart from its file (see photo_markup.h): the
    // stored list as it was read, whatever it holds; null for none, and then not written.
    Json markup;

    Photo();
    explicit Photo(Blank) {}
    Json toJson() const;
    static Photo fromJson(const Json& json);
    template <typename J>
    static Photo read(J& json);
    bool operator==(const Photo&) const = default;
};

struct Structure {
    QString id;
    QString name;
    QString type;
    QString location;
    QString exposure;
    QString notes;
    OwnedList<PlanEntry> plan;
    OwnedList<TestRecord> records;
    OwnedList<Photo> photos;
    // The same structure in the job of the visit before; empty for a first visit. Written
    // only when set.
    QString previousStructureId;

    Structure();
    explicit Structure(Blank) {}
    Json toJson() const;
    static Structure fromJson(const Json& json);
    // Reads a value that is not needed afterwards: large subtrees are moved out of it.
    static Structure fromJson(Json&& json);
    bool operator==(const Structure&) const = default;

    // The records made with this template, in stored order.
    std::vector<TestRecord*> recordsFor(const QString& templateId) const;
    // The first plan entry for this template, or null.
    PlanEntry* entryFor(const QString& templateId) const;
    PlanStatus statusOf(const QString& templateId) const;
    template <typename J>
    static Structure read(J& json);
};

// A structure placed on a site plan, at x and y as fractions (0-1) of the plan's picture. A
// position that is missing or outside the picture is kept as it was read but not drawn.
struct SitePin {
    QString structureId;
    std::optional<double> x;
    std::optional<double> y;

    Json toJson() const;
    bool operator==(const SitePin&) const = default;
    // Both coordinates present and within the picture.
    bool drawable() const;
    template <typename J>
    static SitePin read(J& json);
};

// A drawing of the site with structures placed on it. Its picture (JPEG or PNG bytes) is kept
// in the photos folder under fileId, as a photo's file is.
struct SitePlan {
    QString id;
    QString name;
    QString fileId;
    OwnedList<SitePin> pins;

    SitePlan();
    explicit SitePlan(Blank) {}
    Json toJson() const;
    bool operator==(const SitePlan&) const = default;
    // The pin of that structure, or null.
    SitePin* pinOf(const QString& structureId) const;
    template <typename J>
    static SitePlan read(J& json);
};

// What stands for a structure or an area in a job's JSON: its own toJson, or a stand-in for a
// text made apart (see project_text.h).
using StructureJson = std::function<Json(const Structure&)>;
struct Area;
using AreaJson = std::function<Json(const Area&)>;

struct Area {
    QString id;
    QString name;
    QString notes;
    OwnedList<Structure> structures;

    Area();
    explicit Area(Blank) {}
    Json toJson() const;
    Json toJson(const StructureJson& structureJson) const;
    static Area fromJson(const Json& json);
    // Reads a value that is not needed afterwards: large subtrees are moved out of it.
    static Area fromJson(Json&& json);
    bool operator==(const Area&) const = default;
    template <typename J>
    static Area read(J& json);
};

struct Project {
    QString id;
    QString name;
    QString jobNumber;
    QString client;
    QString site;
    QString engineer;
    std::optional<DateTime> visitDate;
    QString weather;
    QString equipment;
    QString notes;
    QStringList plan;
    OwnedList<Area> areas;
    ProjectStatus status = ProjectStatus::draft;
    int reportVersion = 1;
    std::optional<Approval> approval;
    // The job this one is a conflict copy of (see app_state/document_copies.h); empty
    // for any other job. Written only when set.
    QString conflictOf;
    DateTime createdAt;
    DateTime updatedAt;
    // The job of the visit before, which this one follows; empty for a first visit. Written
    // only when set.
    QString previousProjectId;
    // The site's drawings with structures placed on them. Written only when there is one.
    OwnedList<SitePlan> sitePlans;

    Project();
    explicit Project(Blank) {}
    Json toJson() const;
    Json toJson(const AreaJson& areaJson) const;
    static Project fromJson(const Json& json);
    // Reads a value that is not needed afterwards: large subtrees are moved out of it.
    static Project fromJson(Json&& json);
    bool operator==(const Project&) const = default;

    // Job number and name, whichever are not blank, joined with " · ".
    QString title() const;
    // The title, or "Untitled project" when it is empty: how lists and outputs name a job.
    QString titleOrUntitled() const;
    bool locked() const { return status == ProjectStatus::approved; }
    // Every structure of every area, area by area.
    std::vector<Structure*> structures() const;
    // The area whose list holds this very structure, or null.
    Area* areaOf(const Structure* structure) const;
    // The structure of that id, or null.
    Structure* structureById(const QString& structureId) const;
    // The plan of that id, or null.
    SitePlan* sitePlanById(const QString& planId) const;
    // Takes the structure's pins off every plan; true when there was one.
    bool removePinsOf(const QString& structureId);
    template <typename J>
    static Project read(J& json);
};

// The compact JSON text of a project, as stored in its document.
std::string projectDocumentText(const Project& project);
// Reads a project document; DocumentError when it is not JSON, not an object or mistyped.
Project projectFromDocument(std::string_view text);

}  // namespace kestrova
