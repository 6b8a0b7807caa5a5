#include "models/project_text.h"

#include <QRandomGenerator>
#include <algorithm>
#include <stdexcept>
#include <string>

namespace kestrova {
namespace {

QByteArray dumped(const Json& json) {
    return QByteArray::fromStdString(json.dump(-1, ' ', false, Json::error_handler_t::strict));
}

// Stands in the job's own text where a structure goes. It begins with a control character,
// which the text writes escaped, and holds a number drawn once per process, so no text typed
// into a job can read the same.
const Json& standIn() {
    static const Json mark = [] {
        const quint64 drawn = QRandomGenerator::system()->generate64();
        return Json("\x01structure-" + std::to_string(drawn));
    }();
    return mark;
}

std::vector<const Structure*> structuresOf(const Project& project) {
    const std::vector<Structure*> all = project.structures();
    return {all.begin(), all.end()};
}

}  // namespace

void ProjectText::rebuild(const Project& project) {
    order_ = structuresOf(project);
    pieces_.assign(2 * order_.size() + 1, QByteArray());
    for (std::size_t i = 0; i < order_.size(); ++i)
        pieces_[2 * i + 1] = dumped(order_[i]->toJson());
    makeOwnText(project);
}

void ProjectText::update(const Project& project, const Structure& changed) {
    const auto at = std::find(order_.begin(), order_.end(), &changed);
    if (pieces_.empty() || at == order_.end() || structuresOf(project) != order_) {
        rebuild(project);
        return;
    }
    pieces_[2 * static_cast<std::size_t>(at - order_.begin()) + 1] = dumped(changed.toJson());
    makeOwnText(project);
}

void ProjectText::clear() {
    order_.clear();
    pieces_.clear();
}

void ProjectText::makeOwnText(const Project& project) {
    const QByteArray own = dumped(project.toJson([](const Structure&) { return standIn(); }));
    const QByteArray cut = dumped(standIn());
    qsizetype from = 0;
    for (std::size_t i = 0; i <= order_.size(); ++i) {
        const qsizetype next = i < order_.size() ? own.indexOf(cut, from) : own.size();
        if (next < 0) throw std::logic_error("a structure's place is missing from the job's text");
        pieces_[2 * i] = own.mid(from, next - from);
        from = next + cut.size();
    }
}

}  // namespace kestrova
