#pragma once

#include <QObject>
#include <QString>

namespace kestrova {

// A row of a list that shows a status icon beside a title and a subtitle.
struct StatusRow {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(int status MEMBER status)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)

  public:
    QString key;
    // A PlanStatus value, for the status icon.
    int status = 0;
    QString title;
    QString subtitle;
    // The structure the row opens; empty when the key is the structure's id.
    QString structureId;
    bool operator==(const StatusRow&) const = default;
};

}  // namespace kestrova
