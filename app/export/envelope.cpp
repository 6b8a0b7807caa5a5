/*
 * Gathers the templates a job's export needs and writes the export's JSON document.
 * templatesForExport removes repeats by id and version, keeping first-seen order. envelopeText
 * serialises the project, those templates and the photo and plan file maps into one indented
 * object.
 */
#include "export/envelope.h"

#include <QHash>
#include <utility>

namespace kestrova {

std::vector<const TestTemplate*> templatesForExport(const JobSources& sources,
                                                    const Project& project) {
    std::vector<const TestTemplate*> collected;
    QHash<std::pair<QString, int>, std::size_t> places;
    // Null is skipped; a repeat of an id and version overwrites the pointer at its first place, so
    // the order follows first appearance while the last pointer seen is kept.
    const auto put = [&](const TestTemplate* tmpl) {
        if (!tmpl) return;
        const auto key = std::make_pair(tmpl->id, tmpl->version);
        if (const auto it = places.constFind(key); it != places.constEnd()) {
            collected[*it] = tmpl;
            return;
        }
        places.insert(key, collected.size());
        collected.push_back(tmpl);
    };
    const QHash<QString, const TestTemplate*>& latest = sources.latestTemplates();
    for (const Structure* structure : project.structures()) {
        for (const TestRecord& record : structure->records) put(sources.templateFor(record));
        // A plan entry with no latest template gives null, which put skips.
        for (const PlanEntry& entry : structure->plan) put(latest.value(entry.templateId, nullptr));
    }
    return collected;
}

QByteArray envelopeText(const Project& project, const std::vector<const TestTemplate*>& templates,
                        const PhotoPaths& photos, const DateTime& exportedAt,
                        const std::vector<PlanPath>& plans) {
    Json envelope = Json::object();
    envelope["format"] = kExportFormat;
    envelope["formatVersion"] = 1;
    envelope["exportedAt"] = exportedAt.toIsoString().toStdString();
    envelope["project"] = project.toJson();
    Json list = Json::array();
    for (const TestTemplate* tmpl : templates) list.push_back(tmpl->toJson());
    envelope["templates"] = std::move(list);
    Json files = Json::object();
    // Photo paths keyed by photo id.
    for (const auto& [id, path] : photos.entries()) files[id.toStdString()] = path.toStdString();
    envelope["photoFiles"] = std::move(files);
    // With no plans the "planFiles" key is left out entirely rather than written empty.
    if (!plans.empty()) {
        Json planFiles = Json::object();
        for (const PlanPath& plan : plans)
            planFiles[plan.planId.toStdString()] = plan.picture.toStdString();
        envelope["planFiles"] = std::move(planFiles);
    }
    // ensure_ascii false keeps non-ASCII text as UTF-8, and the strict handler makes dump throw on
    // invalid UTF-8 instead of replacing it.
    return QByteArray::fromStdString(envelope.dump(2, ' ', false, Json::error_handler_t::strict));
}

}  // namespace kestrova
