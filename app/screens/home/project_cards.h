#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QString>
#include <vector>

#include "calc/plan_counts.h"
#include "models/datetime.h"
#include "models/owned_list.h"
#include "models/project.h"

namespace kestrova {

// What one project card shows.
struct ProjectCard {
    QString projectId;
    QString title;
    bool approved = false;
    QString info;
    PlanCounts counts;
    bool operator==(const ProjectCard&) const = default;
};

ProjectCard projectCard(const Project& project);

// The short English date of a time, as in "Jan 5, 2025", on the local calendar.
QString shortDate(const DateTime& time);

// The cards of the projects list, in the state's order.
class ProjectCardModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

  public:
    enum Role { ProjectIdRole = Qt::UserRole + 1, TitleRole, ApprovedRole, InfoRole, CountsRole };

    explicit ProjectCardModel(QObject* parent = nullptr);

    int count() const { return static_cast<int>(cards_.size()); }
    const std::vector<ProjectCard>& cards() const { return cards_; }
    // Shows these projects: rows whose project stays in place are updated in place.
    void show(const OwnedList<Project>& projects);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

  signals:
    void countChanged();

  private:
    std::vector<ProjectCard> cards_;
};

}  // namespace kestrova
