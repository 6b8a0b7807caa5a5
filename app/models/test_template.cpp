/*
 * Converts test templates, their blocks, table columns and value bands to and from JSON, and
 * repairs repeats after reading. Each toJson writes every field, with enums as names from the
 * tables below. Each fromJson reads every field through the jsonread helpers, giving a default
 * where one is missing. Nested lists go through listToJson and listFromJson, which call each
 * element type's own methods. TestTemplate::fromJson ends by running mendRepeats, so a template it
 * returns has no repeated block id, column id within a block, or block or column option.
 */
#include "models/test_template.h"

#include <QSet>

#include "models/ids.h"
#include "models/json_read.h"

namespace kestrova {
namespace {

namespace rd = jsonread;
namespace wr = jsonwrite;

// Each table lists names in the order of its enum's values: enumName indexes it by the value's
// integer, so adding or reordering an enumerator needs the same change here.
constexpr const char* kBlockKindNames[] = {"header", "instruction", "yesNoNa",  "choice", "multi",
                                           "number", "text",        "readings", "table",  "photo"};
constexpr const char* kCellKindNames[] = {"text", "number", "yesNoNa", "choice", "check"};
constexpr const char* kSeriesCalcNames[] = {"mean", "median", "astmC805"};

// The text member, or a value made by makeDefault when it is missing or null.
template <typename MakeDefault>
QString textOr(const Json& json, const char* key, MakeDefault makeDefault) {
    // makeDefault runs only on this branch, so a fresh id is made only when the key is absent or
    // null, never for an id that is present.
    return rd::member(json, key).is_null() ? makeDefault() : rd::text(json, key);
}

// Writes the items in their order, each by its own toJson; an empty vector gives an empty array.
template <typename T>
Json listToJson(const std::vector<T>& items) {
    Json out = Json::array();
    for (const T& item : items) out.push_back(item.toJson());
    return out;
}

// Each element goes through T::fromJson in order, so a template's blocks, and their bands and
// columns, are read recursively by the same helper.
template <typename T>
std::vector<T> listFromJson(const Json& object, const char* key) {
    std::vector<T> out;
    for (const Json* element : rd::list(object, key)) out.push_back(T::fromJson(*element));
    return out;
}

// Gives each item whose id an earlier item has an id of its own: the id followed by "-2",
// "-3", …, the first that no item has. Calls `renamed` with the old and the new id.
template <typename Item, typename Renamed>
void makeIdsUnique(std::vector<Item>& items, Renamed renamed) {
    // `all` holds every id in use, including fresh ones added below, so a new id never collides
    // with any item's id, earlier or later. With ids a, a, a-2, the second a skips the taken a-2
    // and becomes a-3.
    QSet<QString> all;
    for (const Item& item : items) all.insert(item.id);
    // As many distinct ids as items means no id repeats, so nothing is renamed.
    if (all.size() == static_cast<qsizetype>(items.size())) return;
    QSet<QString> seen;
    for (Item& item : items) {
        if (seen.contains(item.id)) {
            QString fresh;
            for (int n = 2;; ++n) {
                fresh = item.id + QStringLiteral("-") + QString::number(n);
                if (!all.contains(fresh)) break;
            }
            renamed(item.id, fresh);
            item.id = fresh;
            all.insert(fresh);
        }
        // Records the id the item ends with, so a later item repeating a fresh id is also renamed.
        seen.insert(item.id);
    }
}

// Keeps the first of each repeated option; calls `dropped` with each one left out.
template <typename Dropped>
void dropRepeatedOptions(QStringList& options, Dropped dropped) {
    QSet<QString> seen;
    QStringList kept;
    // For ["x", "y", "x"] the result is ["x", "y"], and `dropped` is called once, with "x".
    for (const QString& option : options) {
        if (seen.contains(option)) {
            dropped(option);
            continue;
        }
        seen.insert(option);
        kept.append(option);
    }
    // The list is reassigned only when something was dropped.
    if (kept.size() != options.size()) options = kept;
}

QString quoted(const QString& text) {
    // The text is not escaped: a quote inside it appears as it is.
    return QStringLiteral("\"") + text + QStringLiteral("\"");
}

}  // namespace

QStringList mendRepeats(TestTemplate& tmpl) {
    QStringList mends;
    // Prefix of every line; for name Slump, id t1 and version 2 it reads: Template "Slump" (t1,
    // version 2):
    const QString which = QStringLiteral("Template %1 (%2, version %3): ")
                              .arg(quoted(tmpl.name), tmpl.id, QString::number(tmpl.version));
    // Block ids are mended first, then, for each block in turn, its options, its column ids and
    // its columns' options; the returned lines follow that order.
    makeIdsUnique(tmpl.blocks, [&](const QString& id, const QString& fresh) {
        mends.append(which + QStringLiteral("a second block with the id %1 is now %2")
                                 .arg(quoted(id), quoted(fresh)));
    });
    for (Block& block : tmpl.blocks) {
        const QString inBlock = QStringLiteral(" of the block %1").arg(quoted(block.id));
        dropRepeatedOptions(block.options, [&](const QString& option) {
            mends.append(which + QStringLiteral("the option %1%2 was listed again; kept once")
                                     .arg(quoted(option), inBlock));
        });
        // Column ids need only be unique within their block; two blocks may use the same column
        // id.
        makeIdsUnique(block.columns, [&](const QString& id, const QString& fresh) {
            mends.append(which + QStringLiteral("a second column with the id %1%2 is now %3")
                                     .arg(quoted(id), inBlock, quoted(fresh)));
        });
        for (ColumnDef& column : block.columns) {
            dropRepeatedOptions(column.options, [&](const QString& option) {
                mends.append(which +
                             QStringLiteral("the option %1 of the column %2%3 was listed again; "
                                            "kept once")
                                 .arg(quoted(option), quoted(column.id), inBlock));
            });
        }
    }
    // Empty when the template had no repeats.
    return mends;
}

QString enumName(BlockKind value) {
    return kBlockKindNames[static_cast<int>(value)];
}
QString enumName(CellKind value) {
    return kCellKindNames[static_cast<int>(value)];
}
QString enumName(SeriesCalc value) {
    return kSeriesCalcNames[static_cast<int>(value)];
}

// Band

Json Band::toJson() const {
    Json j = objectWithCapacity(3);
    // A missing upTo is written as null: the band has no upper bound.
    j["upTo"] = wr::nullableNumber(upTo);
    j["label"] = wr::text(label);
    j["flag"] = flag;
    return j;
}

Band Band::fromJson(const Json& json) {
    Band b;
    b.upTo = rd::nullableNumber(json, "upTo");
    b.label = rd::text(json, "label", "");
    b.flag = rd::boolean(json, "flag");
    return b;
}

// ColumnDef

ColumnDef::ColumnDef(CellKind cellKind, QString columnId)
    : id(columnId.isNull() ? shortId() : std::move(columnId)), kind(cellKind) {}

Json ColumnDef::toJson() const {
    Json j = objectWithCapacity(5);
    j["id"] = wr::text(id);
    j["label"] = wr::text(label);
    j["kind"] = wr::text(enumName(kind));
    j["options"] = wr::strings(options);
    j["unit"] = wr::text(unit);
    return j;
}

ColumnDef ColumnDef::fromJson(const Json& json) {
    ColumnDef c(rd::enumByName(json, "kind", kCellKindNames, CellKind::text),
                textOr(json, "id", shortId));
    c.label = rd::text(json, "label", "");
    c.options = rd::strings(json, "options");
    c.unit = rd::text(json, "unit", "");
    return c;
}

// Block

Block::Block(BlockKind blockKind, QString blockId)
    : id(blockId.isNull() ? shortId() : std::move(blockId)), kind(blockKind) {}

Json Block::toJson() const {
    Json j = objectWithCapacity(18);
    j["id"] = wr::text(id);
    j["kind"] = wr::text(enumName(kind));
    j["label"] = wr::text(label);
    j["help"] = wr::text(help);
    j["unit"] = wr::text(unit);
    j["options"] = wr::strings(options);
    j["required"] = required;
    j["flagAbove"] = wr::nullableNumber(flagAbove);
    j["flagBelow"] = wr::nullableNumber(flagBelow);
    j["bands"] = listToJson(bands);
    // An unset readingsCount is written as null, not omitted.
    j["readingsCount"] = readingsCount ? Json(*readingsCount) : Json(nullptr);
    j["calc"] = wr::text(enumName(calc));
    j["columns"] = listToJson(columns);
    j["rows"] = wr::strings(rows);
    j["allowAddRows"] = allowAddRows;
    j["flagAnswer"] = wr::nullableText(flagAnswer);
    j["multiline"] = multiline;
    Json minimums = Json::object();
    // Written as an object keyed by code, so this relies on the codes being unique.
    for (const ExposureMinimum& m : minByExposure) minimums[m.code.toStdString()] = m.minimum;
    j["minByExposure"] = std::move(minimums);
    return j;
}

Block Block::fromJson(const Json& json) {
    // A block without an id gets a fresh shortId; kind falls back to text.
    Block b(rd::enumByName(json, "kind", kBlockKindNames, BlockKind::text),
            textOr(json, "id", shortId));
    b.label = rd::text(json, "label", "");
    b.help = rd::text(json, "help", "");
    b.unit = rd::text(json, "unit", "");
    b.options = rd::strings(json, "options");
    b.required = rd::boolean(json, "required");
    b.flagAbove = rd::nullableNumber(json, "flagAbove");
    b.flagBelow = rd::nullableNumber(json, "flagBelow");
    b.bands = listFromJson<Band>(json, "bands");
    b.readingsCount = rd::nullableInteger(json, "readingsCount");
    b.calc = rd::enumByName(json, "calc", kSeriesCalcNames, SeriesCalc::mean);
    b.columns = listFromJson<ColumnDef>(json, "columns");
    b.rows = rd::strings(json, "rows");
    b.allowAddRows = rd::boolean(json, "allowAddRows");
    b.flagAnswer = rd::nullableText(json, "flagAnswer");
    b.multiline = rd::boolean(json, "multiline");
    const Json& minimums = rd::member(json, "minByExposure");
    // A member that is not an object is ignored, and an entry whose value is not a number is
    // skipped without a mend line.
    if (minimums.is_object())
        for (const auto& [code, value] : minimums.items()) {
            if (value.is_number())
                b.minByExposure.push_back({QString::fromStdString(code), value.get<double>()});
        }
    return b;
}

std::optional<double> Block::minimumFor(const QString& exposure) const {
    // Linear search that returns the first entry whose code matches.
    for (const ExposureMinimum& m : minByExposure)
        if (m.code == exposure) return m.minimum;
    return std::nullopt;
}

// TestTemplate

TestTemplate::TestTemplate() : id(newId()) {}

Json TestTemplate::toJson() const {
    Json j = objectWithCapacity(9);
    j["id"] = wr::text(id);
    j["name"] = wr::text(name);
    j["version"] = version;
    j["description"] = wr::text(description);
    j["repeatable"] = repeatable;
    j["instanceLabel"] = wr::text(instanceLabel);
    j["blocks"] = listToJson(blocks);
    j["builtIn"] = builtIn;
    j["archived"] = archived;
    return j;
}

TestTemplate TestTemplate::fromJson(const Json& json, QStringList* mended) {
    // The only check on the whole value; each member is then read through the jsonread helpers
    // with its default.
    if (!json.is_object()) throw DocumentError("a test template must be a JSON object");
    TestTemplate t;
    // newId runs only when "id" is missing or null.
    t.id = textOr(json, "id", newId);
    t.name = rd::text(json, "name", "");
    t.version = rd::integer(json, "version");
    t.description = rd::text(json, "description", "");
    t.repeatable = rd::boolean(json, "repeatable");
    t.instanceLabel = rd::text(json, "instanceLabel", "");
    t.blocks = listFromJson<Block>(json, "blocks");
    t.builtIn = rd::boolean(json, "builtIn");
    t.archived = rd::boolean(json, "archived");
    // Mends are made on every read, even when no list is given; they are appended to the caller's
    // list rather than replacing it.
    const QStringList mends = mendRepeats(t);
    if (mended) *mended += mends;
    return t;
}

TestTemplate TestTemplate::copyWith(int newVersion) const {
    // The copy keeps the same id and all blocks; only the version changes.
    TestTemplate copy = *this;
    copy.version = newVersion;
    return copy;
}

const Block* TestTemplate::blockById(const QString& blockId) const {
    // The pointer points into `blocks` and becomes invalid once that vector changes. Ids are
    // unique after fromJson, so the first match is the only one.
    for (const Block& b : blocks)
        if (b.id == blockId) return &b;
    return nullptr;
}

}  // namespace kestrova
