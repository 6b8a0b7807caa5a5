#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QVariantList>
#include <vector>

#include "calc/plan_counts.h"

namespace kestrova {

// One status of a plan bar: its colour, count and legend text.
struct PlanBarSegment {
    QColor color;
    int count = 0;
    QString legend;
    bool operator==(const PlanBarSegment&) const = default;
};

// The segments of a plan bar in their fixed order (done, reason given, skipped, in progress,
// not started), statuses with a count of 0 left out.
std::vector<PlanBarSegment> planBarSegments(const PlanCounts& counts);
// "4 of 6 tests resolved".
QString resolvedLine(const PlanCounts& counts);

// Plan counts as QML holds them (the value type planCounts), with what a plan bar shows.
class PlanCountsValue {
    Q_GADGET
    QML_VALUE_TYPE(planCounts)
    Q_PROPERTY(int resolved READ resolved)
    Q_PROPERTY(int total READ total)
    Q_PROPERTY(QString resolvedLine READ resolvedText)
    // The legend items: maps of color, count and legend.
    Q_PROPERTY(QVariantList segments READ segmentMaps)

  public:
    PlanCountsValue() = default;
    explicit PlanCountsValue(const PlanCounts& planCounts) : counts(planCounts) {}

    int resolved() const { return counts.resolved(); }
    int total() const { return counts.total(); }
    QString resolvedText() const { return resolvedLine(counts); }
    QVariantList segmentMaps() const;
    bool operator==(const PlanCountsValue&) const = default;

    PlanCounts counts;
};

// The stacked bar itself: fully rounded ends, one segment per status with a count, or one
// line-coloured strip when nothing is planned.
class PlanStrip : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kestrova::PlanCountsValue counts READ counts WRITE setCounts NOTIFY countsChanged)

  public:
    explicit PlanStrip(QQuickItem* parent = nullptr);
    PlanCountsValue counts() const { return counts_; }
    void setCounts(const PlanCountsValue& counts);
    void paint(QPainter* painter) override;

  signals:
    void countsChanged();

  private:
    PlanCountsValue counts_;
};

}  // namespace kestrova
