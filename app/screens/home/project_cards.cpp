#include "screens/home/project_cards.h"

#include <QDate>
#include <QLocale>

#include "calc/plan_counts.h"
#include "widgets/display_texts.h"
#include "widgets/plan_bar.h"

namespace kestrova {

QString shortDate(const DateTime& time) {
    const DateTime local = time.isUtc() ? time.toLocal() : time;
    const QDate date(local.year(), local.month(), local.day());
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(date, "MMM d, yyyy");
}

ProjectCard projectCard(const Project& project) {
    ProjectCard card;
    card.projectId = project.id;
    card.title = project.titleOrUntitled();
    card.approved = project.status == ProjectStatus::approved;

    const std::vector<Structure*> structures = project.structures();
    QStringList parts;
    if (!project.client.isEmpty()) parts.append(project.client);
    // The words stay plural: one area reads "1 areas".
    parts.append(QString::number(project.areas.size()) + " areas, " +
                 QString::number(structures.size()) + " structures");
    parts.append("updated " + shortDate(project.updatedAt));
    card.info = parts.join(QStringLiteral(" · "));
    card.counts = countsFor(structures);
    return card;
}

ProjectCardModel::ProjectCardModel(QObject* parent) : QAbstractListModel(parent) {}

void ProjectCardModel::show(const OwnedList<Project>& projects) {
    std::vector<ProjectCard> cards;
    cards.reserve(projects.size());
    for (const Project& project : projects) cards.push_back(projectCard(project));

    const bool sameProjects =
        cards.size() == cards_.size() && std::equal(cards.begin(), cards.end(), cards_.begin(),
                                                    [](const ProjectCard& a, const ProjectCard& b) {
                                                        return a.projectId == b.projectId;
                                                    });
    if (!sameProjects) {
        const int before = count();
        beginResetModel();
        cards_ = std::move(cards);
        endResetModel();
        if (before != count()) emit countChanged();
        return;
    }
    for (size_t i = 0; i < cards.size(); ++i) {
        if (cards[i] == cards_[i]) continue;
        cards_[i] = std::move(cards[i]);
        const QModelIndex at = index(static_cast<int>(i));
        emit dataChanged(at, at);
    }
}

int ProjectCardModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant ProjectCardModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    const ProjectCard& card = cards_[static_cast<size_t>(index.row())];
    switch (role) {
        case ProjectIdRole:
            return card.projectId;
        case TitleRole:
            return card.title;
        case ApprovedRole:
            return card.approved;
        case InfoRole:
            return card.info;
        case CountsRole:
            return QVariant::fromValue(PlanCountsValue(card.counts));
        default:
            return {};
    }
}

QHash<int, QByteArray> ProjectCardModel::roleNames() const {
    return {{ProjectIdRole, "projectId"},
            {TitleRole, "title"},
            {ApprovedRole, "approved"},
            {InfoRole, "info"},
            {CountsRole, "counts"}};
}

}  // namespace kestrova
