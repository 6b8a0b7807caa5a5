/*
 * Turns a job merge's items into the rows of the merge screen. For each item it adds head rows for
 * every level (job, area, structure, test) that differs from the item before, then an item row
 * with title, subtitle, place and two options. Options map to sides: when an item changed on both
 * sides, 0 is the job's version and 1 the copy's. When an item is on one side only, 0 keeps the
 * side that holds it and 1 the other. choicesLeftText sums up what is left to decide.
 */
#include "screens/merge_screen/merge_rows.h"

#include <QDate>
#include <QLocale>
#include <QStringList>
#include <QTime>

#include "app_state/app_state.h"

namespace kestrova {
namespace {

using Kind = MergeItem::Kind;
using Presence = MergeItem::Presence;

// "visitDate" -> "Visit date".
QString fieldName(const QString& key) {
    QString words;
    for (const QChar c : key) {
        // Every upper-case letter after the first starts a new word and is lowered, so "pH" gives
        // "P h".
        if (c.isUpper() && !words.isEmpty()) words += u' ';
        words += words.isEmpty() ? c.toUpper() : c.toLower();
    }
    return words;
}

QString timeText(const std::optional<DateTime>& time) {
    if (!time) return {};
    // A UTC time is turned into local time before its date and time are read.
    const DateTime local = time->isUtc() ? time->toLocal() : *time;
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return "changed " +
           english.toString(QDate(local.year(), local.month(), local.day()),
                            QStringLiteral("MMM d, yyyy")) +
           ", " + english.toString(QTime(local.hour(), local.minute()), QStringLiteral("HH:mm"));
}

QString valueText(const QString& text) {
    return text.isEmpty() ? QStringLiteral("(empty)") : text;
}

QString testName(const AppState& state, const QString& templateId) {
    // When the template is unknown, the raw id is shown.
    const TestTemplate* tmpl = state.templates().value(templateId, nullptr);
    return tmpl ? tmpl->name : templateId;
}

// The differing parts of a test entry, its blocks by their labels.
QString partsText(const AppState& state, const MergeItem& item) {
    const TestTemplate* tmpl = state.templates().value(item.templateId, nullptr);
    QStringList parts;
    // The field holds block ids separated by ", ". Each is shown by its block's label, or by
    // fieldName of the id when there is no block or no label.
    for (const QString& part : item.field.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        const Block* block = tmpl ? tmpl->blockById(part) : nullptr;
        parts << (block && !block->label.isEmpty() ? block->label : fieldName(part));
    }
    return parts.join(QStringLiteral(", "));
}

QString itemTitle(const MergeItem& item) {
    switch (item.kind) {
        case Kind::jobField:
        case Kind::areaField:
        case Kind::structureField:
            return fieldName(item.field);
        case Kind::area:
            return "Area “" + item.areaName + "” with its structures";
        case Kind::structure:
            return "Structure " + item.structureName + " with its tests and photos";
        case Kind::planEntry:
            return QStringLiteral("Plan of the test");
        case Kind::record:
            return QStringLiteral("Test entry");
        case Kind::photo:
            return item.field == QLatin1String("photo") ? QStringLiteral("Photo")
                                                        : "Photo “" + item.field + "”";
    }
    // Reached only for a kind outside the listed cases.
    return {};
}

// The side's version as shown in its option.
QString detailOf(const MergeItem& item, bool original) {
    switch (item.kind) {
        case Kind::record:
            // Records show when each side last changed; the text is empty when that side has no
            // time.
            return timeText(original ? item.originalUpdatedAt : item.copyUpdatedAt);
        case Kind::photo: {
            const QString caption = original ? item.originalText : item.copyText;
            return caption.isEmpty() ? QStringLiteral("(no caption)") : caption;
        }
        default:
            return valueText(original ? item.originalText : item.copyText);
    }
}

QString subtitleOf(const AppState& state, const MergeItem& item) {
    if (item.changedOnBoth()) {
        QString text = QStringLiteral("Changed on both sides");
        if (item.kind == Kind::record && !item.field.isEmpty())
            text += ": " + partsText(state, item);
        return text;
    }
    // Any presence other than originalOnly is shown as copy-only.
    const bool original = item.presence == Presence::originalOnly;
    QString text =
        original ? QStringLiteral("Only in the job") : QStringLiteral("Only in the copy");
    if (item.kind == Kind::record) {
        const QString when = timeText(original ? item.originalUpdatedAt : item.copyUpdatedAt);
        if (!when.isEmpty()) text += " · " + when;
    }
    return text;
}

struct Head {
    QString level;
    QString title;
};

std::vector<Head> placeOf(const AppState& state, const MergeItem& item) {
    // Job fields sit under a single "The job" head, with no area or structure.
    if (item.kind == Kind::jobField) return {{QStringLiteral("job"), QStringLiteral("The job")}};
    std::vector<Head> place{{QStringLiteral("area"), item.areaName}};
    if (item.kind == Kind::areaField || item.kind == Kind::area) return place;
    place.push_back({QStringLiteral("structure"), item.structureName});
    // An entry without a template id stops at the structure level and gets no test head.
    if (item.templateId.isEmpty() || item.kind == Kind::structureField ||
        item.kind == Kind::structure)
        return place;
    QString test = testName(state, item.templateId);
    if (!item.label.isEmpty()) test += " · " + item.label;
    place.push_back({QStringLiteral("test"), test});
    return place;
}

}  // namespace

MergeSide sideOf(const MergeItem& item, int option) {
    // For example, an item only in the copy has option 0 = copy (Keep) and option 1 = original
    // (Leave out).
    if (item.changedOnBoth()) return option == 0 ? MergeSide::original : MergeSide::copy;
    const MergeSide holder =
        item.presence == Presence::originalOnly ? MergeSide::original : MergeSide::copy;
    const MergeSide other = holder == MergeSide::original ? MergeSide::copy : MergeSide::original;
    return option == 0 ? holder : other;
}

int optionOf(const MergeItem& item) {
    if (item.choice == MergeSide::undecided) return -1;
    // For example, a copy-only item chosen as copy gives 0, and chosen as original gives 1; an
    // undecided item gives −1, so no option is marked.
    return sideOf(item, 0) == item.choice ? 0 : 1;
}

std::vector<MergeRow> mergeRows(const AppState& state, const JobMerge& merge) {
    std::vector<MergeRow> rows;
    std::vector<Head> shown;
    const std::vector<MergeItem>& items = merge.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MergeItem& item = items[i];
        const std::vector<Head> place = placeOf(state, item);
        // Headers from the first level that differs from the row before.
        std::size_t same = 0;
        while (same < place.size() && same < shown.size() &&
               place[same].title == shown[same].title && place[same].level == shown[same].level)
            ++same;
        for (std::size_t level = same; level < place.size(); ++level) {
            QStringList keyParts;
            for (std::size_t up = 0; up <= level; ++up) keyParts << place[up].title;
            MergeRow head;
            head.key = "head:" + keyParts.join(u'/');
            head.kind = QStringLiteral("head");
            head.level = place[level].level;
            head.title = place[level].title;
            rows.push_back(std::move(head));
        }
        // The next item is compared with this item's full place, even when no head was added.
        shown = place;

        MergeRow row;
        row.key = item.key;
        row.kind = QStringLiteral("item");
        row.title = itemTitle(item);
        row.subtitle = subtitleOf(state, item);
        QStringList where;
        for (const Head& head : place) where << head.title;
        row.place = where.join(QStringLiteral(" · "));
        row.changedOnBoth = item.changedOnBoth();
        if (item.changedOnBoth()) {
            row.firstText = QStringLiteral("The job's version");
            row.secondText = QStringLiteral("The copy's version");
            row.firstDetail = detailOf(item, true);
            row.secondDetail = detailOf(item, false);
        } else {
            row.firstText = QStringLiteral("Keep");
            row.secondText = QStringLiteral("Leave out");
        }
        row.chosen = optionOf(item);
        // The row keeps its index into merge.items(), because head rows shift row positions away
        // from item positions.
        row.item = static_cast<int>(i);
        rows.push_back(std::move(row));
    }
    return rows;
}

QString choicesLeftText(const JobMerge& merge) {
    const std::size_t left = merge.undecided().size();
    // The undecided count comes first. With none left, an empty merge says the copy is simply
    // removed; otherwise it reports ready.
    if (left == 1) return QStringLiteral("1 choice left: pick a version for it to merge");
    if (left > 1)
        return QString::number(left) +
               " choices left: pick a version for each item changed on both sides to merge";
    if (merge.items().empty())
        return QStringLiteral("The copy holds nothing the job does not: merging removes the copy");
    return QStringLiteral("Every choice is made: ready to merge");
}

}  // namespace kestrova
