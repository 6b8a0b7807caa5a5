/*
 * Turns PlanCounts into coloured, labelled segments in a fixed order, used both by the QML legend
 * through segmentMaps and by PlanStrip::paint, so legend and bar list the same statuses. PlanStrip
 * repaints when its counts or the appearance scheme change, reading theme colours afresh at each
 * paint.
 */
#include "widgets/plan_bar.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantMap>
#include <cmath>

#include "theme/appearance.h"
#include "theme/theme.h"

namespace kestrova {

std::vector<PlanBarSegment> planBarSegments(const PlanCounts& counts) {
    const ThemeColors& colors = currentTokens().colors;
    QColor inProgress{colors.accent};
    inProgress.setAlphaF(0.5f);
    const PlanBarSegment all[] = {
        {QColor(colors.done), counts.done, QString::number(counts.done) + " Done"},
        {QColor(colors.reason), counts.leftWithReason,
         QString::number(counts.leftWithReason) + " Not done, reason given"},
        {QColor(colors.skipped), counts.skipped, QString::number(counts.skipped) + " Skipped"},
        {inProgress, counts.inProgress, QString::number(counts.inProgress) + " In progress"},
        {QColor(colors.line), counts.notStarted,
         QString::number(counts.notStarted) + " not started"},
    };
    // Statuses with a count of 0 are dropped: done 3, skipped 0, not started 2 give two segments.
    std::vector<PlanBarSegment> segments;
    for (const PlanBarSegment& segment : all)
        if (segment.count > 0) segments.push_back(segment);
    return segments;
}

QString resolvedLine(const PlanCounts& counts) {
    return QString::number(counts.resolved()) + " of " + QString::number(counts.total()) +
           " tests resolved";
}

QVariantList PlanCountsValue::segmentMaps() const {
    QVariantList maps;
    for (const PlanBarSegment& segment : planBarSegments(counts))
        maps.append(QVariantMap{
            {"color", segment.color}, {"count", segment.count}, {"legend", segment.legend}});
    return maps;
}

PlanStrip::PlanStrip(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setImplicitHeight(6);
    connect(&AppearanceSetting::instance(), &AppearanceSetting::schemeChanged, this,
            [this] { update(); });
}

void PlanStrip::setCounts(const PlanCountsValue& counts) {
    // Equal counts change nothing: no signal and no repaint.
    if (counts == counts_) return;
    counts_ = counts;
    emit countsChanged();
    update();
}

void PlanStrip::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(0, 0, width(), height());
    // Half the shorter side rounds the ends fully: radius 3 for a bar 6 high.
    const qreal radius = std::min(height(), width()) / 2;
    QPainterPath shape;
    shape.addRoundedRect(bounds, radius, radius);
    painter->setClipPath(shape);

    const int total = counts_.counts.total();
    // Nothing planned leaves no segments and a total of 0 to divide by, so the whole shape takes
    // the line colour instead.
    if (total == 0) {
        painter->fillRect(bounds, QColor(currentTokens().colors.line));
        return;
    }
    // Boundaries on whole pixels, so that neighbours neither overlap nor leave a seam.
    int before = 0;
    for (const PlanBarSegment& segment : planBarSegments(counts_.counts)) {
        // Both edges come from running totals, so rounding never accumulates: width 100 and counts
        // 1, 1, 1 give edges 0, 33, 67, 100, and the last segment ends exactly at the right edge.
        const qreal left = std::round(width() * before / total);
        before += segment.count;
        const qreal right = std::round(width() * before / total);
        painter->fillRect(QRectF(left, 0, right - left, height()), segment.color);
    }
}

}  // namespace kestrova
