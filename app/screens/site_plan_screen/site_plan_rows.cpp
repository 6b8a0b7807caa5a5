/*
 * Turns calculated pins and the job's areas into the row gadgets behind the site plan screen's two
 * lists, with marker colours taken from the current theme tokens each time rows are built.
 * sitePinRows keeps the pins' order and swaps in positions still being moved, and
 * planStructureRows puts a heading row before each area that has structures.
 */
#include "screens/site_plan_screen/site_plan_rows.h"

#include "theme/theme.h"
#include "widgets/structure_label.h"

namespace kestrova {

QColor pinMarkerColor(PlanStatus status) {
    const ThemeColors& colors = currentTokens().colors;
    switch (status) {
        case PlanStatus::done:
            return QColor(colors.done);
        case PlanStatus::notStarted:
            return QColor(colors.line);
        // Every status other than done and notStarted shares this colour.
        default: {
            // The plan bar's half-strength accent, made solid over white so that the drawing
            // does not show through the marker.
            const QColor accent(colors.accent);
            // Each channel is averaged with white: an accent of (0.2, 0.4, 0.8) becomes (0.6, 0.7,
            // 0.9).
            return QColor::fromRgbF((accent.redF() + 1) / 2, (accent.greenF() + 1) / 2,
                                    (accent.blueF() + 1) / 2);
        }
    }
}

std::vector<SitePinRow> sitePinRows(const std::vector<PlacedPin>& pins,
                                    const QHash<QString, QPointF>& moving) {
    std::vector<SitePinRow> rows;
    rows.reserve(pins.size());
    for (const PlacedPin& pin : pins) {
        SitePinRow row;
        row.key = pin.structure->id;
        row.number = pin.number;
        row.name = structureLabel(*pin.structure);
        row.color = pinMarkerColor(pin.status);
        row.numberColor =
            row.color.lightnessF() > 0.7 ? QColor(currentTokens().colors.ink) : QColor(Qt::white);
        // Any flag count above zero marks the pin.
        row.flagged = pin.flags > 0;
        // A position held in moving for the structure replaces the stored one.
        const QPointF at = moving.value(row.key, QPointF(pin.x, pin.y));
        row.fx = at.x();
        row.fy = at.y();
        row.spokenName = pinSpokenName(pin);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<PlanStructureRow> planStructureRows(const Project& project, const SitePlan& plan,
                                                const QString& selected) {
    std::vector<PlanStructureRow> rows;
    for (const Area& area : project.areas) {
        if (area.structures.empty()) continue;
        PlanStructureRow heading;
        // The prefix sets heading keys apart from the structure ids used as keys by the other
        // rows.
        heading.key = QStringLiteral("area:") + area.id;
        heading.heading = true;
        heading.name = area.name;
        rows.push_back(std::move(heading));
        for (const Structure& structure : area.structures) {
            PlanStructureRow row;
            row.key = structure.id;
            row.structureId = structure.id;
            row.name = structureLabel(structure);
            const SitePin* pin = plan.pinOf(structure.id);
            // A pin that exists but cannot be drawn counts as not on this plan.
            row.placed = pin && pin->drawable();
            row.placeText =
                row.placed ? QStringLiteral("On this plan") : QStringLiteral("Not on this plan");
            row.selected = structure.id == selected;
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

}  // namespace kestrova
