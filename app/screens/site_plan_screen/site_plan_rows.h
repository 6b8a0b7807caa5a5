#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointF>
#include <QString>
#include <vector>

#include "calc/site_plan_pins.h"
#include "models/project.h"

namespace kestrova {

// A pin on the plan as the screen draws it: where it stands (fractions of the picture), the
// structure's label beside a marker in the status colour, and what a screen reader says.
struct SitePinRow {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(int number MEMBER number)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QColor numberColor MEMBER numberColor)
    Q_PROPERTY(bool flagged MEMBER flagged)
    Q_PROPERTY(double fx MEMBER fx)
    Q_PROPERTY(double fy MEMBER fy)
    Q_PROPERTY(QString spokenName MEMBER spokenName)

  public:
    // The structure's id.
    QString key;
    int number = 0;
    QString name;
    QColor color;
    // The number's colour on the marker: white, or ink on a light marker.
    QColor numberColor;
    bool flagged = false;
    // Where it stands, as fractions of the picture's width and height.
    double fx = 0;
    double fy = 0;
    QString spokenName;
    bool operator==(const SitePinRow&) const = default;
};

// A row of the list beside the plan: an area's heading, or one of its structures with whether
// it is on this plan.
struct PlanStructureRow {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(bool heading MEMBER heading)
    Q_PROPERTY(QString structureId MEMBER structureId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString placeText MEMBER placeText)
    Q_PROPERTY(bool placed MEMBER placed)
    Q_PROPERTY(bool selected MEMBER selected)

  public:
    QString key;
    bool heading = false;
    // Empty for a heading.
    QString structureId;
    // The area's name, or the structure's label.
    QString name;
    // "On this plan" or "Not on this plan"; empty for a heading.
    QString placeText;
    bool placed = false;
    bool selected = false;
    bool operator==(const PlanStructureRow&) const = default;
};

// The marker colour of a status, as the plan bar colours it (in the chosen look).
QColor pinMarkerColor(PlanStatus status);

// The pins to draw; a pin being moved stands where `moving` says, not where it is stored.
std::vector<SitePinRow> sitePinRows(const std::vector<PlacedPin>& pins,
                                    const QHash<QString, QPointF>& moving);

// Every structure of the job under its area's heading; `selected` is the structure chosen for
// placing. An area without structures has no heading.
std::vector<PlanStructureRow> planStructureRows(const Project& project, const SitePlan& plan,
                                                const QString& selected);

}  // namespace kestrova
