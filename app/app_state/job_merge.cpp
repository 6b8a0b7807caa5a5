/*
 * Compares a job with one of its conflict copies and builds the merged job. Both projects are
 * turned into JSON. compare walks job fields, areas and structures, and inside structures both
 * sides hold, their fields, plan entries, test entries and photos. It adds a MergeItem for each
 * difference, keyed by a path such as "record:<structure>:<id>". Choices are set on those items;
 * merged replays the same walk and takes each key's chosen side. applyMerge writes the result over
 * the job, deletes the copy and then deletes photo files that nothing shows any more.
 */
#include "app_state/job_merge.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "app_state/app_state.h"
#include "app_state/document_copies.h"
#include "models/futures.h"

namespace kestrova {
namespace {

using Kind = MergeItem::Kind;
using Presence = MergeItem::Presence;

// A null value returned for any missing member, so lookups never throw and calls to member can be
// chained.
const Json kNothing;

const Json& member(const Json& object, const std::string& key) {
    if (!object.is_object()) return kNothing;
    const auto it = object.find(key);
    return it == object.end() ? kNothing : *it;
}

// Null reads as empty text and a string as itself; anything else reads as its compact JSON dump,
// with invalid UTF-8 replaced.
QString textOf(const Json& value) {
    if (value.is_null()) return {};
    if (value.is_string()) return toQString(value.get_ref<const std::string&>());
    return toQString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Equal contents: objects whatever the order of their keys, numbers by value.
bool same(const Json& a, const Json& b) {
    // Recursing lets nested objects ignore key order too; arrays still compare element by element,
    // in order.
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            const auto other = b.find(it.key());
            if (other == b.end() || !same(it.value(), *other)) return false;
        }
        return true;
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!same(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

// The keys of two objects, the first's order then the second's others, less the left out. A
// key one side lacks reads as null there (keys written only when set).
std::vector<std::string> keysOf(const Json& a, const Json& b,
                                std::initializer_list<const char*> leftOut) {
    std::vector<std::string> keys;
    const auto add = [&](const Json& object) {
        if (!object.is_object()) return;
        for (auto it = object.begin(); it != object.end(); ++it) {
            const std::string& key = it.key();
            bool skip = std::find(keys.begin(), keys.end(), key) != keys.end();
            for (const char* left : leftOut) skip = skip || key == left;
            if (!skip) keys.push_back(key);
        }
    };
    add(a);
    add(b);
    return keys;
}

// A key missing on one side reads as null through member, so an absent key and an explicit null
// count as equal.
bool sameExcept(const Json& a, const Json& b, std::initializer_list<const char*> leftOut) {
    for (const std::string& key : keysOf(a, b, leftOut))
        if (!same(member(a, key), member(b, key))) return false;
    return true;
}

// A list of records keyed by one member (an id); a key met again gets "#" and its count.
struct KeyedList {
    std::vector<QString> order;
    QHash<QString, const Json*> byKey;

    const Json* find(const QString& key) const { return byKey.value(key, nullptr); }
};

// Example: ids a, b, a give the keys a, b, a#1, so the second a is compared with the other side's
// second a. An element without the id member gets the empty key. A list that is not an array gives
// an empty list.
KeyedList keyed(const Json& list, const char* idKey) {
    KeyedList out;
    if (!list.is_array()) return out;
    QHash<QString, int> seen;
    for (const Json& element : list) {
        QString key = textOf(member(element, idKey));
        if (const int n = seen[key]++; n > 0) key += "#" + QString::number(n);
        out.order.push_back(key);
        out.byKey.insert(key, &element);
    }
    return out;
}

// The keys of two keyed lists: the first's order, then the second's others in its order.
std::vector<QString> unionOf(const std::vector<QString>& first, const KeyedList& firstList,
                             const std::vector<QString>& second) {
    std::vector<QString> keys = first;
    for (const QString& key : second)
        if (!firstList.find(key)) keys.push_back(key);
    return keys;
}

// Where everything of one side lies: its areas, and its structures across the whole job.
struct Layout {
    KeyedList areas;
    std::vector<QString> structureOrder;
    QHash<QString, const Json*> structures;
    QHash<QString, QString> areaOf;  // structure key -> area key
};

// Structure keys are counted across all areas rather than per area, so an id that appears in two
// areas gets a "#1" key the second time. areaOf records which area key holds each structure.
Layout layoutOf(const Json& project) {
    Layout layout;
    layout.areas = keyed(member(project, "areas"), "id");
    QHash<QString, int> seen;
    for (const QString& areaKey : layout.areas.order) {
        const Json& list = member(*layout.areas.find(areaKey), "structures");
        if (!list.is_array()) continue;
        for (const Json& structure : list) {
            QString key = textOf(member(structure, "id"));
            if (const int n = seen[key]++; n > 0) key += "#" + QString::number(n);
            layout.structureOrder.push_back(key);
            layout.structures.insert(key, &structure);
            layout.areaOf.insert(key, areaKey);
        }
    }
    return layout;
}

// Falls back to the type when the name is blank or only spaces.
QString structureShownName(const Json* structure) {
    const QString name = textOf(member(*structure, "name"));
    return name.trimmed().isEmpty() ? textOf(member(*structure, "type")) : name;
}

// A decision d with reason r shows as "d: r"; a missing entry shows as empty text.
QString planText(const Json* entry) {
    if (!entry) return {};
    const QString reason = textOf(member(*entry, "reason"));
    const QString decision = textOf(member(*entry, "decision"));
    return reason.isEmpty() ? decision : decision + ": " + reason;
}

// No record gives nullopt; otherwise the result is whatever DateTime::parse makes of the
// "updatedAt" text.
std::optional<DateTime> updatedAtOf(const Json* record) {
    if (!record) return std::nullopt;
    return DateTime::parse(textOf(member(*record, "updatedAt")));
}

// What differs between two versions of a test entry: answers by block id, then other keys.
QString recordParts(const Json& a, const Json& b) {
    QStringList parts;
    const Json& answersA = member(a, "values");
    const Json& answersB = member(b, "values");
    // Per-block detail is given only when both answer sets are objects; otherwise "values" is
    // reported once. Example: differing blocks b1 and b3 plus a differing "note" give "b1, b3,
    // note".
    if (answersA.is_object() && answersB.is_object()) {
        for (const std::string& block : keysOf(answersA, answersB, {}))
            if (!same(member(answersA, block), member(answersB, block))) parts << toQString(block);
    } else if (!same(answersA, answersB)) {
        parts << QStringLiteral("values");
    }
    for (const std::string& key : keysOf(a, b, {"id", "updatedAt", "values"}))
        if (!same(member(a, key), member(b, key))) parts << toQString(key);
    return parts.join(QStringLiteral(", "));
}

// Where an item is; a one-sided item starts kept from its side.
MergeItem withPresence(MergeItem item, const Json* inOriginal, const Json* inCopy) {
    item.presence = inOriginal && inCopy ? Presence::both
                    : inOriginal         ? Presence::originalOnly
                                         : Presence::copyOnly;
    if (item.presence == Presence::originalOnly) item.choice = MergeSide::original;
    if (item.presence == Presence::copyOnly) item.choice = MergeSide::copy;
    return item;
}

// The job keeps its site plans and gains those of the copy that it lacks; a pin whose structure
// the merge left out goes.
void mergeSitePlans(Project& job, const Project& copy) {
    // Plans are matched by id alone: a plan both sides hold keeps the job's version, even if the
    // copy's pins differ.
    for (const SitePlan& plan : copy.sitePlans)
        if (!job.sitePlanById(plan.id)) job.sitePlans.append(plan);
    for (SitePlan& plan : job.sitePlans) {
        std::vector<const SitePin*> gone;
        // Pins are collected first and removed afterwards, so removal does not disturb the loop
        // over the list.
        for (const SitePin& pin : plan.pins)
            if (!job.structureById(pin.structureId)) gone.push_back(&pin);
        for (const SitePin* pin : gone) plan.pins.remove(pin);
    }
}

// Sets the fields of `target` that the choices take from the copy.
void takeFields(Json& target, const Json& copy, const QHash<QString, MergeSide>& choices,
                const QString& prefix, std::initializer_list<const char*> leftOut) {
    // A key that is unchosen, or chosen original, leaves target as it is. A copy choice for a key
    // the copy lacks erases the key, matching the null it was compared as.
    for (const std::string& key : keysOf(target, copy, leftOut)) {
        if (choices.value(prefix + toQString(key)) != MergeSide::copy) continue;
        const auto it = copy.find(key);
        if (it != copy.end())
            target[key] = *it;
        else
            target.erase(key);
    }
}

// The differences within a structure both sides hold.
void compareStructure(std::vector<MergeItem>& items, const Layout& la, const Layout& lb,
                      const QString& key) {
    // Callers pass only keys that both layouts hold.
    const Json& x = *la.structures.value(key);
    const Json& y = *lb.structures.value(key);
    const QString areaA = la.areaOf.value(key);
    const QString areaB = lb.areaOf.value(key);

    // where carries the job side's area name and structure name into every item below.
    MergeItem where;
    where.areaName = textOf(member(*la.areas.find(areaA), "name"));
    where.structureName = structureShownName(&x);
    const auto add = [&items](MergeItem item, const Json* inOriginal, const Json* inCopy) {
        items.push_back(withPresence(std::move(item), inOriginal, inCopy));
    };

    const QString prefix = "structure:" + key + ":";
    // Identity and the three lists are left out here; the lists are compared element by element
    // below.
    for (const std::string& field : keysOf(x, y, {"id", "plan", "records", "photos"})) {
        const Json& vx = member(x, field);
        const Json& vy = member(y, field);
        if (same(vx, vy)) continue;
        MergeItem item = where;
        item.kind = Kind::structureField;
        item.key = prefix + toQString(field);
        item.field = toQString(field);
        item.originalText = textOf(vx);
        item.copyText = textOf(vy);
        add(std::move(item), &vx, &vy);
    }
    // A structure moved to another area shows as one item, displayed by area names and chosen
    // under the key prefix + "area".
    if (areaA != areaB) {
        MergeItem item = where;
        item.kind = Kind::structureField;
        item.key = prefix + "area";
        item.field = QStringLiteral("area");
        item.originalText = textOf(member(*la.areas.find(areaA), "name"));
        item.copyText = textOf(member(*lb.areas.find(areaB), "name"));
        add(std::move(item), &x, &y);
    }

    const KeyedList planA = keyed(member(x, "plan"), "templateId");
    const KeyedList planB = keyed(member(y, "plan"), "templateId");
    // Plan entries are keyed by template id; an entry on one side only is an item too, preselected
    // for that side by withPresence.
    for (const QString& entryKey : unionOf(planA.order, planA, planB.order)) {
        const Json* ex = planA.find(entryKey);
        const Json* ey = planB.find(entryKey);
        if (ex && ey && same(*ex, *ey)) continue;
        MergeItem item = where;
        item.kind = Kind::planEntry;
        item.key = "plan:" + key + ":" + entryKey;
        item.templateId = textOf(member(ex ? *ex : *ey, "templateId"));
        item.field = QStringLiteral("plan");
        item.originalText = planText(ex);
        item.copyText = planText(ey);
        add(std::move(item), ex, ey);
    }

    const KeyedList recordsA = keyed(member(x, "records"), "id");
    const KeyedList recordsB = keyed(member(y, "records"), "id");
    for (const QString& recordKey : unionOf(recordsA.order, recordsA, recordsB.order)) {
        const Json* rx = recordsA.find(recordKey);
        const Json* ry = recordsB.find(recordKey);
        // Test entries that differ only in updatedAt count as the same; both times are carried
        // into the items that do differ.
        if (rx && ry && sameExcept(*rx, *ry, {"id", "updatedAt"})) continue;
        MergeItem item = where;
        item.kind = Kind::record;
        item.key = "record:" + key + ":" + recordKey;
        item.templateId = textOf(member(rx ? *rx : *ry, "templateId"));
        item.label = textOf(member(rx ? *rx : *ry, "label"));
        if (rx && ry) item.field = recordParts(*rx, *ry);
        item.originalUpdatedAt = updatedAtOf(rx);
        item.copyUpdatedAt = updatedAtOf(ry);
        add(std::move(item), rx, ry);
    }

    const KeyedList photosA = keyed(member(x, "photos"), "id");
    const KeyedList photosB = keyed(member(y, "photos"), "id");
    for (const QString& photoKey : unionOf(photosA.order, photosA, photosB.order)) {
        const Json* px = photosA.find(photoKey);
        const Json* py = photosB.find(photoKey);
        if (px && py && same(*px, *py)) continue;
        const Json& photo = px ? *px : *py;
        const QString recordId = textOf(member(photo, "recordId"));
        // The photo's record is looked up on its own side and on the other. A one-sided photo of a
        // record that only its side holds gets no item, because merged carries it with that
        // record.
        const Json* record = px ? recordsA.find(recordId) : recordsB.find(recordId);
        const Json* otherRecord = px ? recordsB.find(recordId) : recordsA.find(recordId);
        // A photo of a test entry only its side holds goes with that entry.
        if (!(px && py) && record && !otherRecord) continue;
        MergeItem item = where;
        item.kind = Kind::photo;
        item.key = "photo:" + key + ":" + photoKey;
        // Template and label come from the record on the photo's own side when it exists,
        // otherwise from the other side.
        if (record || otherRecord) {
            const Json& r = record ? *record : *otherRecord;
            item.templateId = textOf(member(r, "templateId"));
            item.label = textOf(member(r, "label"));
        }
        // The caption names the item; without one it reads "photo".
        item.field = textOf(member(photo, "caption"));
        if (item.field.isEmpty()) item.field = QStringLiteral("photo");
        item.originalText = px ? textOf(member(*px, "caption")) : QString();
        item.copyText = py ? textOf(member(*py, "caption")) : QString();
        add(std::move(item), px, py);
    }
}

}  // namespace

JobMerge::JobMerge(const Project& original, const Project& copy)
    : original_(original), copy_(copy), a_(original.toJson()), b_(copy.toJson()) {
    // Throws MergeError unless the copy names this job in conflictOf.
    if (copy.conflictOf != original.id)
        throw MergeError(
            ("The project " + copy.id + " is not a conflict copy of " + original.id).toStdString());
    // The copy's name loses the conflict suffix before comparing, so a name that differs only by
    // that suffix yields no item, and choosing the copy's name restores the plain name.
    QString name = copy.name;
    if (name.endsWith(kConflictCopySuffix)) name.chop(kConflictCopySuffix.size());
    b_["name"] = toStd(name);
    compare();
}

void JobMerge::compare() {
    const auto add = [this](MergeItem item, const Json* inOriginal, const Json* inCopy) {
        items_.push_back(withPresence(std::move(item), inOriginal, inCopy));
    };
    // Reports each differing key of two objects, outside leftOut, as one item of the given kind
    // keyed prefix + key.
    const auto fields = [&](Kind kind, const QString& prefix, const Json& a, const Json& b,
                            std::initializer_list<const char*> leftOut, const MergeItem& where) {
        for (const std::string& key : keysOf(a, b, leftOut)) {
            const Json& x = member(a, key);
            const Json& y = member(b, key);
            if (same(x, y)) continue;
            MergeItem item = where;
            item.kind = kind;
            item.key = prefix + toQString(key);
            item.field = toQString(key);
            item.originalText = textOf(x);
            item.copyText = textOf(y);
            add(std::move(item), &x, &y);
        }
    };

    // Job fields leave out ids, times, conflictOf, areas and site plans; areas are walked below,
    // and site plans are combined afterwards by mergeSitePlans.
    fields(Kind::jobField, "job:", a_, b_,
           {"id", "areas", "createdAt", "updatedAt", "conflictOf", "sitePlans"}, {});

    const Layout la = layoutOf(a_);
    const Layout lb = layoutOf(b_);
    for (const QString& key : unionOf(la.areas.order, la.areas, lb.areas.order)) {
        const Json* x = la.areas.find(key);
        const Json* y = lb.areas.find(key);
        MergeItem where;
        where.areaName = textOf(member(x ? *x : *y, "name"));
        // An area both sides hold yields its differing fields. An area one side lacks yields a
        // single item for the whole area, and its structures follow that choice.
        if (x && y) {
            fields(Kind::areaField, "area:" + key + ":", *x, *y, {"id", "structures"}, where);
            continue;
        }
        where.kind = Kind::area;
        where.key = "area:" + key;
        add(std::move(where), x, y);
    }

    // Structures: the job's order, then the copy's others.
    std::vector<QString> structureKeys = la.structureOrder;
    for (const QString& key : lb.structureOrder)
        if (!la.structures.contains(key)) structureKeys.push_back(key);
    for (const QString& key : structureKeys) {
        const Json* x = la.structures.value(key, nullptr);
        const Json* y = lb.structures.value(key, nullptr);
        if (x && y) {
            compareStructure(items_, la, lb, key);
            continue;
        }
        // One lying in an area only its side holds goes with that area.
        const QString areaKey = x ? la.areaOf.value(key) : lb.areaOf.value(key);
        // Skipped when the other side lacks the structure's area too, since the area item decides
        // it. Example: a structure added inside a new area of the copy gets no item of its own.
        if (!(x ? lb.areas.find(areaKey) : la.areas.find(areaKey))) continue;
        MergeItem item;
        item.kind = Kind::structure;
        item.key = "structure:" + key;
        item.areaName = textOf(member(*(x ? la : lb).areas.find(areaKey), "name"));
        item.structureName = structureShownName(x ? x : y);
        add(std::move(item), x, y);
    }
}

// at() throws std::out_of_range for an index past the end.
void JobMerge::choose(std::size_t index, MergeSide side) {
    items_.at(index).choice = side;
}

// Only items for which changedOnBoth holds are set; all others keep their current choice.
void JobMerge::preferForAll(MergeSide side) {
    for (MergeItem& item : items_)
        if (item.changedOnBoth()) item.choice = side;
}

// The pointers point into items_ and stay valid until items_ changes.
std::vector<const MergeItem*> JobMerge::undecided() const {
    std::vector<const MergeItem*> out;
    for (const MergeItem& item : items_)
        if (item.changedOnBoth() && item.choice == MergeSide::undecided) out.push_back(&item);
    return out;
}

Project JobMerge::merged() const {
    // Example: three open items give "3 items changed on both sides and not chosen yet".
    if (const auto open = undecided(); !open.empty())
        throw MergeError(QString("%1 changed on both sides and not chosen yet")
                             .arg(open.size() == 1 ? QStringLiteral("One item")
                                                   : QString::number(open.size()) + " items")
                             .toStdString());
    QHash<QString, MergeSide> choices;
    // A key with no item is absent from this map; the list walk below relies on that to recognise
    // unchanged elements.
    for (const MergeItem& item : items_) choices.insert(item.key, item.choice);
    const auto takes = [&choices](const QString& key, MergeSide side) {
        return choices.value(key) == side;
    };

    // Starts from the job's JSON, so anything with no item, or chosen original, stays as the job
    // has it.
    Json merged = a_;
    takeFields(merged, b_, choices,
               "job:", {"id", "areas", "createdAt", "updatedAt", "conflictOf", "sitePlans"});

    // Areas: the job's, then the copy's others; fields as chosen, structures placed below.
    const Layout la = layoutOf(a_);
    const Layout lb = layoutOf(b_);
    std::vector<QString> areaKeys;
    QHash<QString, Json> areas;
    // An area both sides hold always survives; a one-sided area survives only if its area item
    // chose its own side. Structure lists are emptied so that each structure can be placed
    // afterwards into the area it is chosen to lie in.
    for (const QString& key : unionOf(la.areas.order, la.areas, lb.areas.order)) {
        const Json* x = la.areas.find(key);
        const Json* y = lb.areas.find(key);
        Json area;
        if (x && y) {
            area = *x;
            takeFields(area, *y, choices, "area:" + key + ":", {"id", "structures"});
        } else if (x && takes("area:" + key, MergeSide::original)) {
            area = *x;
        } else if (y && takes("area:" + key, MergeSide::copy)) {
            area = *y;
        } else {
            continue;
        }
        area["structures"] = Json::array();
        areaKeys.push_back(key);
        areas.insert(key, std::move(area));
    }

    std::vector<QString> structureKeys = la.structureOrder;
    for (const QString& key : lb.structureOrder)
        if (!la.structures.contains(key)) structureKeys.push_back(key);
    for (const QString& key : structureKeys) {
        const Json* x = la.structures.value(key, nullptr);
        const Json* y = lb.structures.value(key, nullptr);
        Json structure;
        QString areaKey;
        QString otherAreaKey;
        if (x && y) {
            structure = *x;
            const QString prefix = "structure:" + key + ":";
            takeFields(structure, *y, choices, prefix, {"id", "plan", "records", "photos"});
            areaKey = la.areaOf.value(key);
            otherAreaKey = lb.areaOf.value(key);
            // A copy choice on the area item swaps the keys, so the copy's area is tried first and
            // the job's is kept as the fallback.
            if (takes(prefix + "area", MergeSide::copy)) std::swap(areaKey, otherAreaKey);

            // One list of a structure both hold: the job's order, then the copy's others. An
            // item without a difference takes the job's version; one in a single side's list
            // with no item of its own goes with the test entry it belongs to.
            const KeyedList recordsA = keyed(member(*x, "records"), "id");
            const KeyedList recordsB = keyed(member(*y, "records"), "id");
            // Rebuilds one list of the structure. An element with an item gives the chosen side's
            // version, or nothing if that side lacks it. An element both sides hold without an
            // item comes from the job. A one-sided element follows its test entry's choice, and is
            // kept when no test entry on its side matches its recordId.
            const auto list = [&](const char* name, const char* idKey, const QString& itemPrefix) {
                const KeyedList ka = keyed(member(*x, name), idKey);
                const KeyedList kb = keyed(member(*y, name), idKey);
                Json out = Json::array();
                for (const QString& k : unionOf(ka.order, ka, kb.order)) {
                    const Json* ex = ka.find(k);
                    const Json* ey = kb.find(k);
                    const auto chosen = choices.find(itemPrefix + k);
                    if (chosen != choices.end()) {
                        const Json* taken = *chosen == MergeSide::original ? ex : ey;
                        if (taken) out.push_back(*taken);
                    } else if (ex) {
                        // Unchanged, or a photo of a test entry that only the job holds.
                        const QString recordKey = textOf(member(*ex, "recordId"));
                        if (ey || !recordsA.find(recordKey) ||
                            takes("record:" + key + ":" + recordKey, MergeSide::original))
                            out.push_back(*ex);
                    } else if (ey) {
                        const QString recordKey = textOf(member(*ey, "recordId"));
                        if (!recordsB.find(recordKey) ||
                            takes("record:" + key + ":" + recordKey, MergeSide::copy))
                            out.push_back(*ey);
                    }
                }
                structure[name] = std::move(out);
            };
            list("plan", "templateId", "plan:" + key + ":");
            list("records", "id", "record:" + key + ":");
            list("photos", "id", "photo:" + key + ":");
        } else {
            const bool inOriginal = x != nullptr;
            const Layout& own = inOriginal ? la : lb;
            const Layout& other = inOriginal ? lb : la;
            const MergeSide side = inOriginal ? MergeSide::original : MergeSide::copy;
            areaKey = own.areaOf.value(key);
            // An item of its own where both hold its area; else it goes with its area.
            const bool ownItem = other.areas.find(areaKey) != nullptr;
            // With an item of its own, the structure needs that item to choose its side; without
            // one, it goes only if its area survived. Example: a structure the copy added to an
            // area both sides hold, chosen copy, is taken from the copy.
            if (ownItem ? !takes("structure:" + key, side) : !areas.contains(areaKey)) continue;
            structure = inOriginal ? *x : *y;
        }
        // Falls back to the other side's area when the chosen one was dropped, and then to the
        // first surviving area.
        if (!areas.contains(areaKey)) areaKey = otherAreaKey;
        if (!areas.contains(areaKey)) {
            // When no area is left, the area the structure lay in (the job's first, else the
            // copy's) is restored empty to hold it, so a kept structure is never lost.
            if (areaKeys.empty()) {
                // Every area it lay in was dropped: the job's area comes back to hold it.
                const QString own = la.areaOf.value(key, lb.areaOf.value(key));
                const Json* shell = la.areas.find(own);
                if (!shell) shell = lb.areas.find(own);
                Json area = *shell;
                area["structures"] = Json::array();
                areaKeys.push_back(own);
                areas.insert(own, std::move(area));
            }
            areaKey = areaKeys.front();
        }
        areas[areaKey]["structures"].push_back(std::move(structure));
    }

    Json list = Json::array();
    for (const QString& key : areaKeys) list.push_back(std::move(areas[key]));
    merged["areas"] = std::move(list);
    // fromJson rebuilds the typed job; site plans are then merged from the typed copy, dropping
    // pins of structures that were left out.
    Project job = Project::fromJson(merged);
    mergeSitePlans(job, copy_);
    return job;
}

// Pairs each project that has a conflictOf with the project it copies, or with null when that job
// is gone; the pointers point into state's list.
std::vector<ConflictCopy> conflictCopies(const AppState& state) {
    std::vector<ConflictCopy> out;
    for (const Project& p : state.projects())
        if (!p.conflictOf.isEmpty()) out.push_back({&p, state.projectById(p.conflictOf)});
    return out;
}

// Throws MergeError when the id is not a conflict copy or when the job it copies no longer exists.
JobMerge compareCopy(const AppState& state, const QString& copyId) {
    const Project* copy = state.projectById(copyId);
    if (!copy || copy->conflictOf.isEmpty())
        throw MergeError(("No conflict copy with the id " + copyId).toStdString());
    const Project* original = state.projectById(copy->conflictOf);
    if (!original)
        throw MergeError(("The job that " + copyId + " copies (" + copy->conflictOf +
                          ") is gone: the copy is a job of its own")
                             .toStdString());
    return JobMerge(*original, *copy);
}

// Empty text means the merge may go ahead; otherwise the text gives the reason it cannot.
// Comparing with the snapshot catches edits made after compare, whether made here or taken in from
// the folder.
QString mergeBlocker(const AppState& state, const JobMerge& merge) {
    const Project* job = state.projectById(merge.original().id);
    const Project* copy = state.projectById(merge.copy().id);
    if (!job || !copy)
        return QStringLiteral("The job or its conflict copy is gone: nothing was merged");
    if (job->locked())
        return QStringLiteral("The job is approved: start a new report version before merging");
    if (*job != merge.original() || *copy != merge.copy())
        return QStringLiteral(
            "The job or its conflict copy changed since they were compared: compare them again");
    return {};
}

QFuture<void> applyMerge(AppState& state, const JobMerge& merge) {
    // A copy of the merge is kept for the asynchronous chain, which can run after the caller's
    // object is gone.
    auto compared = std::make_shared<const JobMerge>(merge);
    // When ready() is false, merged() runs only to turn its exception into a failed future.
    if (!merge.ready()) {
        try {
            merge.merged();  // raises the reason
        } catch (...) {
            return failedFuture<void>(std::current_exception());
        }
    }
    AppState* s = &state;
    const QString jobId = merge.original().id;
    const QString copyId = merge.copy().id;
    // Folder changes are taken in first, so the blocker check sees the latest job and copy, and
    // any change since comparing stops the merge.
    return state.checkDataFolder()
        .then(&state,
              [s, compared, jobId, copyId] {
                  if (const QString blocker = mergeBlocker(*s, *compared); !blocker.isEmpty())
                      throw MergeError(blocker.toStdString());
                  // An open hold on either project stops the merge with a MergeError.
                  if (s->isHeld(jobId) || s->isHeld(copyId))
                      throw MergeError("Close the job and its conflict copy before merging");
                  auto merged = std::make_shared<Project>(compared->merged());
                  merged->updatedAt = DateTime::now();
                  return s->store()
                      .writeDoc(projectDocName(jobId),
                                QByteArray::fromStdString(projectDocumentText(*merged)))
                      .then(s,
                            [s, merged, jobId] {
                                // Taken in only once on disk; the save tells the screens.
                                Project* held = s->projectById(jobId);
                                // A job removed while the write ran is not recreated; replacing
                                // through *held keeps existing pointers to the project valid.
                                if (!held) return readyFuture();
                                *held = std::move(*merged);
                                return s->saveProject(*held);
                            })
                      .unwrap();
              })
        .unwrap()
        .then(&state,
              [s, copyId] {
                  // The copy is deleted only after the merged job is saved; a failure before this
                  // step leaves the copy in place.
                  Project* copy = s->projectById(copyId);
                  return copy ? s->deleteProject(*copy) : readyFuture();
              })
        .unwrap()
        .then(&state,
              [s, compared] {
                  // The photo files of parts of the job that were dropped, which nothing shows now.
                  QSet<QString> shown;
                  for (const Project& p : s->projects())
                      for (const Structure* structure : p.structures())
                          for (const Photo& photo : structure->photos)
                              if (photo.fileId) shown.insert(*photo.fileId);
                  std::vector<std::function<QFuture<void>()>> steps;
                  // Only photos of the job as compared are checked. Each fileId that no project
                  // still shows is removed from the cache and then from the store, one file after
                  // another.
                  for (const Structure* structure : compared->original().structures()) {
                      for (const Photo& photo : structure->photos) {
                          if (!photo.fileId || shown.contains(*photo.fileId)) continue;
                          // Marks the file as handled, so a file shared by two photos is deleted
                          // only once.
                          shown.insert(*photo.fileId);
                          steps.push_back([s, fileId = *photo.fileId] {
                              s->photoCache().remove(fileId);
                              return s->store().deletePhoto(fileId);
                          });
                      }
                  }
                  return inSequence(s, std::move(steps));
              })
        .unwrap();
}

}  // namespace kestrova
