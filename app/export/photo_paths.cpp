/*
 * Gives each photo that has a file a unique path in the export folder. photoPaths names every
 * photo by the rule through photoLabel and safeName, then settles clashes into a PhotoPaths, whose
 * vector keeps the order of first insertion while its hash maps each id to its slot.
 */
#include "export/photo_paths.h"

#include <QSet>
#include <QStringList>

#include "export/safe_names.h"

namespace kestrova {

void PhotoPaths::insert(const QString& photoId, const QString& path) {
    // A repeated id overwrites the path in its existing slot, so entries_ and index_ stay one to
    // one and the first order holds.
    if (const auto it = index_.constFind(photoId); it != index_.constEnd()) {
        entries_[*it].second = path;
        return;
    }
    index_.insert(photoId, entries_.size());
    entries_.emplace_back(photoId, path);
}

const QString* PhotoPaths::find(const QString& photoId) const {
    const auto it = index_.constFind(photoId);
    return it == index_.constEnd() ? nullptr : &entries_[*it].second;
}

QString photoLabel(const JobSources& sources, const Structure& structure, const Photo& photo) {
    if (!photo.recordId) return QStringLiteral("General");
    const TestRecord* record = nullptr;
    for (const TestRecord& r : structure.records) {
        if (r.id == *photo.recordId) {
            record = &r;
            break;
        }
    }
    // A record id that no record of this structure holds gives an empty label, which safeName
    // later turns into "Untitled".
    if (!record) return {};

    QStringList parts;
    const TestTemplate* tmpl = sources.templateFor(*record);
    // Without a template, the record's template id stands in for the test name, and no item label
    // follows, since only a template can resolve the block.
    QString test = tmpl ? tmpl->name : record->templateId;
    if (!record->label.isEmpty()) test += QStringLiteral(" · ") + record->label;
    parts << test;
    if (tmpl && photo.blockId) {
        if (const Block* block = tmpl->blockById(*photo.blockId)) parts << block->label;
    }
    return parts.join(QStringLiteral(" - "));
}

PhotoPaths photoPaths(const JobSources& sources, const Project& project) {
    // The paths as the naming rule gives them, in walk order.
    std::vector<std::pair<QString, QString>> named;
    for (const Area& area : project.areas) {
        const QString areaFolder = safeName(area.name);
        for (const Structure& structure : area.structures) {
            const QString folder =
                "photos/" + areaFolder + "/" + safeName(structureName(structure)) + "/";
            // Photos without a file are not counted, so the numbers have no gaps: the third photo
            // with a file gets "03", the hundredth "100".
            int number = 0;
            for (const Photo& photo : structure.photos) {
                if (!photo.fileId) continue;
                ++number;
                named.emplace_back(
                    photo.id, folder + QStringLiteral("%1").arg(number, 2, 10, QChar(u'0')) + " " +
                                  safeName(photoLabel(sources, structure, photo)) + ".jpg");
            }
        }
    }

    // A suffixed path must miss every rule name, not only the names taken so far, so that a later
    // photo keeps its own rule path unchanged unless an earlier photo held that same rule path.
    QSet<QString> ruleNames;
    for (const auto& entry : named) ruleNames.insert(entry.second);
    QSet<QString> taken;
    PhotoPaths paths;
    for (const auto& [id, path] : named) {
        QString unique = path;
        if (taken.contains(unique)) {
            const QString stem = path.chopped(4);  // without ".jpg"
            for (int n = 2;; ++n) {
                unique = stem + QStringLiteral(" (%1).jpg").arg(n);
                if (!taken.contains(unique) && !ruleNames.contains(unique)) break;
            }
        }
        taken.insert(unique);
        paths.insert(id, unique);
    }
    return paths;
}

}  // namespace kestrova
