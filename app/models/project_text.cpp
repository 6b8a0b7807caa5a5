/*
 * Keeps a job's document text as a list of byte pieces so that after a change only the changed
 * structure's text and the job's own text are dumped again. rebuild dumps the job with a
 * per-process mark in place of each area, cuts that text at the marks, and between the cuts puts
 * each area's own text, cut likewise, around its structures' texts. ownAt_ and structureAt_ record
 * which pieces hold the job's own parts and each structure's text. update and updateOwnFields
 * compare the areas and structures, by address and order, with the stored layout and rebuild when
 * it differs or nothing was built yet.
 */
#include "models/project_text.h"

#include <QRandomGenerator>
#include <algorithm>
#include <stdexcept>
#include <string>

namespace kestrova {
namespace {

QByteArray dumped(const Json& json) {
    // Compact output, non-ASCII kept as it is; with the strict handler, invalid UTF-8 in a string
    // throws instead of being replaced.
    return QByteArray::fromStdString(json.dump(-1, ' ', false, Json::error_handler_t::strict));
}

// Stands in a text where a part made apart goes. It begins with a control character, which the
// text writes escaped, and holds a number drawn once per process, so no text typed into a job
// can read the same.
const Json& standIn() {
    // Drawn on the first call only, so every text made in this process uses the same mark.
    static const Json mark = [] {
        const quint64 drawn = QRandomGenerator::system()->generate64();
        return Json("\x01part-" + std::to_string(drawn));
    }();
    return mark;
}

// The text cut where each of `count` stand-ins stands: count + 1 parts.
std::vector<QByteArray> cutAtStandIns(const QByteArray& text, std::size_t count) {
    // The mark as it appears once dumped, quotes and escaped control character included, so it
    // matches exactly where a mark stood as a value.
    static const QByteArray cut = dumped(standIn());
    std::vector<QByteArray> parts;
    parts.reserve(count + 1);
    qsizetype from = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const qsizetype next = text.indexOf(cut, from);
        // Fewer marks than expected throws. Example: count 2 and text "A‹m›B‹m›C" give the parts
        // A, B and C.
        if (next < 0) throw std::logic_error("a part's place is missing from a job's text");
        parts.push_back(text.mid(from, next - from));
        from = next + cut.size();
    }
    parts.push_back(text.mid(from));
    return parts;
}

}  // namespace

ProjectText::Layout ProjectText::layoutOf(const Project& project) {
    Layout layout;
    layout.areas.reserve(project.areas.size());
    layout.counts.reserve(project.areas.size());
    for (const Area& area : project.areas) {
        layout.areas.push_back(&area);
        layout.counts.push_back(area.structures.size());
        for (const Structure& structure : area.structures) layout.structures.push_back(&structure);
    }
    return layout;
}

void ProjectText::rebuild(const Project& project) {
    layout_ = layoutOf(project);
    const std::vector<const Area*>& areas = layout_.areas;
    pieces_.clear();
    ownAt_.clear();
    structureAt_.clear();
    std::vector<QByteArray> own =
        cutAtStandIns(dumped(project.toJson([](const Area&) { return standIn(); })), areas.size());
    // For one area with two structures this gives own0, cut0, s0, cut1, s1, cut2, own1, so ownAt_
    // is {0, 6} and structureAt_ is {2, 4}.
    for (std::size_t a = 0; a <= areas.size(); ++a) {
        ownAt_.push_back(pieces_.size());
        pieces_.push_back(std::move(own[a]));
        // The last part of the job's own text has no area after it.
        if (a == areas.size()) break;
        const Area& area = *areas[a];
        std::vector<QByteArray> areaParts =
            cutAtStandIns(dumped(area.toJson([](const Structure&) { return standIn(); })),
                          area.structures.size());
        for (std::size_t s = 0; s < area.structures.size(); ++s) {
            pieces_.push_back(std::move(areaParts[s]));
            structureAt_.push_back(pieces_.size());
            pieces_.push_back(dumped(area.structures[s].toJson()));
        }
        pieces_.push_back(std::move(areaParts.back()));
    }
}

void ProjectText::update(const Project& project, const Structure& changed) {
    const std::vector<const Structure*>& structures = layout_.structures;
    const auto at = std::find(structures.begin(), structures.end(), &changed);
    if (pieces_.empty() || at == structures.end() || layoutOf(project) != layout_) {
        rebuild(project);
        return;
    }
    // structureAt_ was filled in the same order as layout_.structures, so the position of
    // `changed` in one is its index into the other.
    pieces_[structureAt_[static_cast<std::size_t>(at - structures.begin())]] =
        dumped(changed.toJson());
    // The job's own fields may have changed along with the structure, so its text is dumped again.
    makeOwnText(project);
}

void ProjectText::updateOwnFields(const Project& project) {
    if (pieces_.empty() || layoutOf(project) != layout_)
        rebuild(project);
    else
        makeOwnText(project);
}

void ProjectText::clear() {
    layout_ = {};
    pieces_.clear();
    ownAt_.clear();
    structureAt_.clear();
}

void ProjectText::makeOwnText(const Project& project) {
    std::vector<QByteArray> own = cutAtStandIns(
        dumped(project.toJson([](const Area&) { return standIn(); })), layout_.areas.size());
    // own holds one more part than the job has areas, as ownAt_ does when the layout is unchanged.
    for (std::size_t a = 0; a < own.size(); ++a) pieces_[ownAt_[a]] = std::move(own[a]);
}

}  // namespace kestrova
