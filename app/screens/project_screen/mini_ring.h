#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickPaintedItem>

#include "widgets/plan_bar.h"

namespace kestrova {

// The ring of a structure's plan: filled to resolved over total on a light grey track, green
// when something is planned and nothing remains, blue otherwise; empty when nothing is planned.
class MiniRingArc : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kestrova::PlanCountsValue counts READ counts WRITE setCounts NOTIFY countsChanged)
    Q_PROPERTY(qreal stroke READ stroke WRITE setStroke NOTIFY strokeChanged)

  public:
    explicit MiniRingArc(QQuickItem* parent = nullptr);
    PlanCountsValue counts() const { return counts_; }
    void setCounts(const PlanCountsValue& counts);
    qreal stroke() const { return stroke_; }
    void setStroke(qreal stroke);
    void paint(QPainter* painter) override;

    // Whether the ring is green: tests planned and every one resolved.
    static bool complete(const PlanCounts& counts);

  signals:
    void countsChanged();
    void strokeChanged();

  private:
    PlanCountsValue counts_;
    qreal stroke_ = 4;
};

}  // namespace kestrova
