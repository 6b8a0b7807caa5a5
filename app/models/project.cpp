/*
 * Converts the project tree between its model types and JSON: project, areas, structures, plan
 * entries, test records, photos, site plans, pins and approval. It also answers lookups across
 * that tree. Each type pairs toJson with a read template that works over three sources: a const
 * Json, a Json whose subtrees may be moved out, and the fast parser's DomValue. The rd helpers
 * give the same answers over each of these sources. projectFromDocument tries the fast parser
 * first and falls back to the reference parser, and projectDocumentText writes the whole tree as
 * compact JSON. Only a root that is not an object throws; members are read through helpers that
 * take defaults.
 */
#include "models/project.h"

#include "models/dom_value.h"
#include "models/ids.h"
#include "models/json_read.h"

#include <QSet>
#include <cmath>
#include <type_traits>
#include <utility>

namespace kestrova {
namespace {

namespace rd = jsonread;
namespace wr = jsonwrite;

// Each table is indexed by the enum's integer value, so its order must match the enumerators;
// enumByName maps names back through the same table.
constexpr const char* kProjectStatusNames[] = {"draft", "approved"};
constexpr const char* kPlanDecisionNames[] = {"todo", "leftWithReason", "skipped"};
constexpr const char* kPlanStatusNames[] = {"notStarted", "inProgress", "done", "leftWithReason",
                                            "skipped"};

template <typename T>
Json listToJson(const OwnedList<T>& items) {
    Json out = Json::array();
    for (const T& item : items) out.push_back(item.toJson());
    return out;
}

template <typename T, typename V>
OwnedList<T> listFromJson(const V& object, const char* key) {
    OwnedList<T> out;
    // Each element is read as a value and then moved into its own heap record.
    rd::forEachListed(object, key, [&](const V& element) { out.append(T::read(element)); });
    return out;
}

// The same over a tree that is read once: the elements' subtrees are moved, not copied.
template <typename T>
OwnedList<T> listFromJson(Json& object, const char* key) {
    OwnedList<T> out;
    for (const Json* element : rd::list(object, key)) {
        Json& mutableElement = const_cast<Json&>(*element);
        out.append(T::read(mutableElement));
    }
    return out;
}

// The answers of a record: moved out of a tree read once, copied otherwise.
template <typename V>
Json valuesOf(const V& json) {
    // A values member that is not an object reads as an empty object.
    return rd::map(rd::member(json, "values"));
}
Json valuesOf(Json& json) {
    // Moves the values subtree out of json and leaves a moved-from value behind. Anything but an
    // object gives an empty object.
    auto it = json.find("values");
    return it != json.end() && it->is_object() ? std::move(*it) : Json::object();
}

// The same text read again, as the one held already: a job names a few templates thousands of
// times. Only the first few hundred texts of a thread are held for sharing.
QString sharedText(QString text) {
    // Returning the held copy lets equal texts share one buffer through QString's implicit
    // sharing, so thousands of records naming one template cost a single string. The set is per
    // thread, so it needs no lock. Once it reaches 256 entries, new texts are returned as given.
    constexpr qsizetype kHeldAtMost = 256;
    thread_local QSet<QString> held;
    if (const auto found = held.constFind(text); found != held.constEnd()) return *found;
    if (held.size() < kHeldAtMost) held.insert(text);
    return text;
}

template <typename V>
QString idOrNew(const V& json) {
    // decltype(auto) keeps whatever member returns, a reference or a value, depending on the
    // source type. A null id gets a freshly made one.
    decltype(auto) id = rd::member(json, "id");
    return rd::isNull(id) ? newId() : rd::textValue(id, "id");
}

}  // namespace

// These names make no range check, so value must be one of the enum's enumerators.
QString enumName(ProjectStatus value) {
    return kProjectStatusNames[static_cast<int>(value)];
}
QString enumName(PlanDecision value) {
    return kPlanDecisionNames[static_cast<int>(value)];
}
QString enumName(PlanStatus value) {
    return kPlanStatusNames[static_cast<int>(value)];
}

QString PlanStatusLabel::label(PlanStatus status) {
    switch (status) {
        case PlanStatus::notStarted:
            return QStringLiteral("Not started");
        case PlanStatus::inProgress:
            return QStringLiteral("In progress");
        case PlanStatus::done:
            return QStringLiteral("Done");
        case PlanStatus::leftWithReason:
            return QStringLiteral("Not done (reason given)");
        case PlanStatus::skipped:
            return QStringLiteral("Skipped");
    }
    // Reached only for a value outside the enumerators; it gives an empty label.
    return {};
}

// Approval

Json Approval::toJson() const {
    Json j = objectWithCapacity(4);
    j["name"] = wr::text(name);
    j["qualification"] = wr::text(qualification);
    j["signature"] = wr::text(signature);
    j["date"] = wr::text(date.toIsoString());
    return j;
}

Approval Approval::fromJson(const Json& json) {
    // Instantiates read for const Json, so each field is copied out of json.
    return read<const Json>(json);
}

template <typename J>
Approval Approval::read(J& json) {
    Approval a;
    a.name = rd::text(json, "name", "");
    a.qualification = rd::text(json, "qualification", "");
    a.signature = rd::text(json, "signature", "");
    a.date = rd::date(json, "date");
    return a;
}

// PlanEntry

Json PlanEntry::toJson() const {
    Json j = objectWithCapacity(3);
    j["templateId"] = wr::text(templateId);
    j["decision"] = wr::text(enumName(decision));
    j["reason"] = wr::text(reason);
    return j;
}

PlanEntry PlanEntry::fromJson(const Json& json) {
    return read<const Json>(json);
}

template <typename J>
PlanEntry PlanEntry::read(J& json) {
    PlanEntry e;
    // The same template id read again returns the already held string; see sharedText.
    e.templateId = sharedText(rd::text(json, "templateId", ""));
    e.decision = rd::enumByName(json, "decision", kPlanDecisionNames, PlanDecision::todo);
    e.reason = rd::text(json, "reason", "");
    return e;
}

// TestRecord

TestRecord::TestRecord() : id(newId()), updatedAt(DateTime::now()) {}

Json TestRecord::toJson() const {
    Json j = objectWithCapacity(7);
    j["id"] = wr::text(id);
    j["templateId"] = wr::text(templateId);
    j["templateVersion"] = templateVersion;
    j["label"] = wr::text(label);
    // While the answers are still held as compact text, they are parsed afresh for writing and
    // values_ is not filled.
    j["values"] = valuesText_.empty() ? values_ : rd::fromCompactText(valuesText_);
    j["complete"] = complete;
    j["updatedAt"] = wr::text(updatedAt.toIsoString());
    return j;
}

TestRecord TestRecord::fromJson(const Json& json) {
    return read<const Json>(json);
}
TestRecord TestRecord::fromJson(Json&& json) {
    return read<Json>(json);
}

template <typename J>
TestRecord TestRecord::read(J& json) {
    // Built from Blank rather than the default constructor, which would make a new id and read the
    // clock only for both to be overwritten.
    TestRecord r{Blank{}};
    r.id = idOrNew(json);
    r.templateId = sharedText(rd::text(json, "templateId", ""));
    r.templateVersion = rd::integer(json, "templateVersion");
    r.label = rd::text(json, "label", "");
    // From the fast parser's document, the answers are kept as compact JSON text and become a Json
    // tree only when values() is first called. An empty object keeps no text and sets values_
    // instead.
    if constexpr (std::is_same_v<std::remove_const_t<J>, rd::DomValue>) {
        decltype(auto) values = rd::member(json, "values");
        if (rd::kindOf(values) == rd::Kind::object) {
            std::string text = rd::compactText(values);
            if (text != "{}") {
                // Frees the spare capacity, since every record read this way holds its own text.
                text.shrink_to_fit();
                r.valuesText_ = std::move(text);
            }
        }
        if (r.valuesText_.empty()) r.values_ = Json::object();
    } else {
        // For a mutable Json, overload resolution picks valuesOf(Json&), which moves the answers
        // out; for a const Json only the template fits, and it copies them.
        r.values_ = valuesOf(json);
    }
    r.complete = rd::boolean(json, "complete");
    r.updatedAt = rd::date(json, "updatedAt");
    return r;
}

Json& TestRecord::values() {
    // Sends the call through the const overload so the lazy parse lives in one place. Casting back
    // is allowed because this object was not const.
    return const_cast<Json&>(std::as_const(*this).values());
}

const Json& TestRecord::values() const {
    // values_ and valuesText_ must be mutable here. After the first call, the text is parsed into
    // values_ and its memory is released by swapping with an empty string, so later calls return
    // the tree directly.
    if (!valuesText_.empty()) {
        values_ = rd::fromCompactText(valuesText_);
        std::string().swap(valuesText_);
    }
    return values_;
}

bool TestRecord::operator==(const TestRecord& other) const {
    if (id != other.id || templateId != other.templateId ||
        templateVersion != other.templateVersion || label != other.label ||
        complete != other.complete || updatedAt != other.updatedAt)
        return false;
    // Equal compact texts mean equal answers without any parsing. Otherwise both sides are
    // compared as trees, which parses, and drops, any text either side still holds.
    if (!valuesText_.empty() && valuesText_ == other.valuesText_) return true;
    return values() == other.values();
}

// Photo

Photo::Photo() : id(newId()), takenAt(DateTime::now()) {}

Json Photo::toJson() const {
    Json j = objectWithCapacity(9);
    j["id"] = wr::text(id);
    j["fileId"] = wr::nullableText(fileId);
    j["caption"] = wr::text(caption);
    j["recordId"] = wr::nullableText(recordId);
    j["blockId"] = wr::nullableText(blockId);
    j["takenAt"] = wr::text(takenAt.toIsoString());
    // sha256, capturedAt and markup are written only when set, so a photo without them gets no
    // such keys.
    if (!sha256.isEmpty()) j["sha256"] = wr::text(sha256);
    if (capturedAt) j["capturedAt"] = wr::text(capturedAt->toIsoString());
    if (!markup.is_null()) j["markup"] = markup;
    return j;
}

Photo Photo::fromJson(const Json& json) {
    return read<const Json>(json);
}

template <typename J>
Photo Photo::read(J& json) {
    Photo p{Blank{}};
    p.id = idOrNew(json);
    p.fileId = rd::nullableText(json, "fileId");
    p.caption = rd::text(json, "caption", "");
    p.recordId = rd::nullableText(json, "recordId");
    p.blockId = rd::nullableText(json, "blockId");
    p.takenAt = rd::date(json, "takenAt");
    p.sha256 = rd::text(json, "sha256", "");
    // A capture time is evidence: one that does not read is none, never the current time.
    decltype(auto) captured = rd::member(json, "capturedAt");
    // Only a text member is parsed. Any other kind leaves capturedAt empty, and so does text that
    // DateTime::parse cannot read.
    if (rd::kindOf(captured) == rd::Kind::text) {
        const std::string_view utf8 = rd::textOf(captured);
        p.capturedAt =
            DateTime::parse(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    }
    // Kept as it stands, whatever it holds: what cannot be drawn is left out when drawing.
    decltype(auto) markup = rd::member(json, "markup");
    // The markup subtree is copied into a Json as it stands; drawableShape does the checking
    // later.
    if (!rd::isNull(markup)) p.markup = rd::toJson(markup);
    return p;
}

// Structure

Structure::Structure() : id(newId()) {}

Json Structure::toJson() const {
    Json j = objectWithCapacity(9);
    j["id"] = wr::text(id);
    j["name"] = wr::text(name);
    j["type"] = wr::text(type);
    j["location"] = wr::text(location);
    j["exposure"] = wr::text(exposure);
    j["notes"] = wr::text(notes);
    j["plan"] = listToJson(plan);
    j["records"] = listToJson(records);
    j["photos"] = listToJson(photos);
    if (!previousStructureId.isEmpty()) j["previousStructureId"] = wr::text(previousStructureId);
    return j;
}

Structure Structure::fromJson(const Json& json) {
    return read<const Json>(json);
}
Structure Structure::fromJson(Json&& json) {
    return read<Json>(json);
}

template <typename J>
Structure Structure::read(J& json) {
    Structure s{Blank{}};
    s.id = idOrNew(json);
    s.name = rd::text(json, "name", "");
    s.type = rd::text(json, "type", "");
    s.location = rd::text(json, "location", "");
    s.exposure = rd::text(json, "exposure", "");
    s.notes = rd::text(json, "notes", "");
    // For a mutable Json this resolves to the listFromJson overload that moves subtrees; for other
    // sources the elements are read through forEachListed.
    s.plan = listFromJson<PlanEntry>(json, "plan");
    s.records = listFromJson<TestRecord>(json, "records");
    s.photos = listFromJson<Photo>(json, "photos");
    s.previousStructureId = rd::text(json, "previousStructureId", "");
    return s;
}

// The pointers stay valid while the records stay held, because OwnedList keeps each record at a
// fixed address. The const_cast lets a const structure hand out editable records.
std::vector<TestRecord*> Structure::recordsFor(const QString& templateId) const {
    std::vector<TestRecord*> out;
    for (const TestRecord& r : records)
        if (r.templateId == templateId) out.push_back(const_cast<TestRecord*>(&r));
    return out;
}

PlanEntry* Structure::entryFor(const QString& templateId) const {
    for (const PlanEntry& e : plan)
        if (e.templateId == templateId) return const_cast<PlanEntry*>(&e);
    return nullptr;
}

// A plan decision of skipped or left with a reason outranks any records. Otherwise one complete
// record for the template gives done, incomplete records alone give in progress, and no records
// give not started.
PlanStatus Structure::statusOf(const QString& templateId) const {
    if (const PlanEntry* entry = entryFor(templateId)) {
        if (entry->decision == PlanDecision::skipped) return PlanStatus::skipped;
        if (entry->decision == PlanDecision::leftWithReason) return PlanStatus::leftWithReason;
    }
    bool any = false;
    for (const TestRecord& r : records) {
        if (r.templateId != templateId) continue;
        if (r.complete) return PlanStatus::done;
        any = true;
    }
    return any ? PlanStatus::inProgress : PlanStatus::notStarted;
}

// Area

Area::Area() : id(newId()) {}

Json Area::toJson() const {
    return toJson([](const Structure& structure) { return structure.toJson(); });
}

// The callback decides how each structure is written, and the plain toJson passes
// Structure::toJson.
Json Area::toJson(const StructureJson& structureJson) const {
    Json j = objectWithCapacity(4);
    j["id"] = wr::text(id);
    j["name"] = wr::text(name);
    j["notes"] = wr::text(notes);
    Json list = Json::array();
    for (const Structure& structure : structures) list.push_back(structureJson(structure));
    j["structures"] = std::move(list);
    return j;
}

Area Area::fromJson(const Json& json) {
    return read<const Json>(json);
}
Area Area::fromJson(Json&& json) {
    return read<Json>(json);
}

template <typename J>
Area Area::read(J& json) {
    Area a{Blank{}};
    a.id = idOrNew(json);
    a.name = rd::text(json, "name", "");
    a.notes = rd::text(json, "notes", "");
    a.structures = listFromJson<Structure>(json, "structures");
    return a;
}

// Project

Project::Project() : id(newId()), createdAt(DateTime::now()), updatedAt(createdAt) {}

Json Project::toJson() const {
    return toJson([](const Area& area) { return area.toJson(); });
}

Json Project::toJson(const AreaJson& areaJson) const {
    // The capacity covers the 17 keys that are always written; the three optional keys may add to
    // it.
    Json j = objectWithCapacity(17);
    j["id"] = wr::text(id);
    j["name"] = wr::text(name);
    j["jobNumber"] = wr::text(jobNumber);
    j["client"] = wr::text(client);
    j["site"] = wr::text(site);
    j["engineer"] = wr::text(engineer);
    // An unset visit date is written as an explicit null, not left out.
    j["visitDate"] = visitDate ? Json(visitDate->toIsoString().toStdString()) : Json(nullptr);
    j["weather"] = wr::text(weather);
    j["equipment"] = wr::text(equipment);
    j["notes"] = wr::text(notes);
    j["plan"] = wr::strings(plan);
    Json areaList = Json::array();
    for (const Area& area : areas) areaList.push_back(areaJson(area));
    j["areas"] = std::move(areaList);
    j["status"] = wr::text(enumName(status));
    j["reportVersion"] = reportVersion;
    j["approval"] = approval ? approval->toJson() : Json(nullptr);
    j["createdAt"] = wr::text(createdAt.toIsoString());
    j["updatedAt"] = wr::text(updatedAt.toIsoString());
    if (!conflictOf.isEmpty()) j["conflictOf"] = wr::text(conflictOf);
    if (!previousProjectId.isEmpty()) j["previousProjectId"] = wr::text(previousProjectId);
    if (!sitePlans.empty()) j["sitePlans"] = listToJson(sitePlans);
    return j;
}

Project Project::fromJson(const Json& json) {
    return read<const Json>(json);
}
Project Project::fromJson(Json&& json) {
    return read<Json>(json);
}

template <typename J>
Project Project::read(J& json) {
    // Only the root is required to be an object: anything else throws DocumentError before a
    // single field is read.
    if (rd::kindOf(json) != rd::Kind::object)
        throw DocumentError("a project must be a JSON object");
    Project p{Blank{}};
    p.id = idOrNew(json);
    p.name = rd::text(json, "name", "");
    p.jobNumber = rd::text(json, "jobNumber", "");
    p.client = rd::text(json, "client", "");
    p.site = rd::text(json, "site", "");
    p.engineer = rd::text(json, "engineer", "");
    p.visitDate = rd::nullableDate(json, "visitDate");
    p.weather = rd::text(json, "weather", "");
    p.equipment = rd::text(json, "equipment", "");
    p.notes = rd::text(json, "notes", "");
    p.plan = rd::strings(json, "plan");
    p.areas = listFromJson<Area>(json, "areas");
    p.status = rd::enumByName(json, "status", kProjectStatusNames, ProjectStatus::draft);
    p.reportVersion = rd::integer(json, "reportVersion");
    // The map rule: a member that is not an object reads as an empty one.
    decltype(auto) approval = rd::member(json, "approval");
    // A null approval leaves none, and any other value reads an Approval.
    if (!rd::isNull(approval)) p.approval = Approval::read(approval);
    p.createdAt = rd::date(json, "createdAt");
    p.updatedAt = rd::date(json, "updatedAt");
    p.conflictOf = rd::text(json, "conflictOf", "");
    p.previousProjectId = rd::text(json, "previousProjectId", "");
    p.sitePlans = listFromJson<SitePlan>(json, "sitePlans");
    return p;
}

QString Project::title() const {
    QStringList parts;
    // Parts are tested trimmed but joined as written. Both blank give an empty title, which
    // titleOrUntitled replaces with its placeholder.
    if (!jobNumber.trimmed().isEmpty()) parts << jobNumber;
    if (!name.trimmed().isEmpty()) parts << name;
    return parts.join(QStringLiteral(" · "));
}

QString Project::titleOrUntitled() const {
    const QString text = title();
    return text.isEmpty() ? QStringLiteral("Untitled project") : text;
}

std::vector<Structure*> Project::structures() const {
    std::vector<Structure*> out;
    for (const Area& area : areas)
        for (const Structure& s : area.structures) out.push_back(const_cast<Structure*>(&s));
    return out;
}

Area* Project::areaOf(const Structure* structure) const {
    for (const Area& area : areas)
        if (area.structures.contains(structure)) return const_cast<Area*>(&area);
    return nullptr;
}

Structure* Project::structureById(const QString& structureId) const {
    for (const Area& area : areas)
        for (const Structure& s : area.structures)
            if (s.id == structureId) return const_cast<Structure*>(&s);
    return nullptr;
}

SitePlan* Project::sitePlanById(const QString& planId) const {
    for (const SitePlan& sitePlan : sitePlans)
        if (sitePlan.id == planId) return const_cast<SitePlan*>(&sitePlan);
    return nullptr;
}

bool Project::removePinsOf(const QString& structureId) {
    bool removed = false;
    for (SitePlan& sitePlan : sitePlans)
        while (SitePin* pin = sitePlan.pinOf(structureId)) {
            sitePlan.pins.remove(pin);
            removed = true;
        }
    return removed;
}

// SitePin

Json SitePin::toJson() const {
    Json j = objectWithCapacity(3);
    j["structureId"] = wr::text(structureId);
    j["x"] = x ? Json(*x) : Json(nullptr);
    j["y"] = y ? Json(*y) : Json(nullptr);
    return j;
}

bool SitePin::drawable() const {
    // A coordinate counts only when present, finite and within 0-1; a pin missing either
    // coordinate is not drawn.
    const auto inside = [](const std::optional<double>& v) {
        return v && std::isfinite(*v) && *v >= 0.0 && *v <= 1.0;
    };
    return inside(x) && inside(y);
}

template <typename J>
SitePin SitePin::read(J& json) {
    SitePin pin;
    pin.structureId = rd::text(json, "structureId", "");
    pin.x = rd::nullableNumber(json, "x");
    pin.y = rd::nullableNumber(json, "y");
    return pin;
}

// SitePlan

SitePlan::SitePlan() : id(newId()) {}

Json SitePlan::toJson() const {
    Json j = objectWithCapacity(4);
    j["id"] = wr::text(id);
    j["name"] = wr::text(name);
    j["fileId"] = wr::text(fileId);
    j["pins"] = listToJson(pins);
    return j;
}

SitePin* SitePlan::pinOf(const QString& structureId) const {
    for (const SitePin& pin : pins)
        if (pin.structureId == structureId) return const_cast<SitePin*>(&pin);
    return nullptr;
}

template <typename J>
SitePlan SitePlan::read(J& json) {
    SitePlan plan{Blank{}};
    plan.id = idOrNew(json);
    plan.name = rd::text(json, "name", "");
    plan.fileId = rd::text(json, "fileId", "");
    plan.pins = listFromJson<SitePin>(json, "pins");
    return plan;
}

std::string projectDocumentText(const Project& project) {
    // Writes compact JSON with non-ASCII characters left as UTF-8, and the strict handler throws
    // on text that is not valid UTF-8 rather than altering it.
    return project.toJson().dump(-1, ' ', false, Json::error_handler_t::strict);
}

Project projectFromDocument(std::string_view text) {
    // Read in place from the fast parser's document: only the answers become Json trees.
    if (const auto root = rd::parseDom(text)) return Project::read(*root);
    return Project::fromJson(rd::parseReference(text));
}

}  // namespace kestrova
