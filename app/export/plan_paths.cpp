/*
 * Names each site plan's two files inside plans/: the picture, with the extension extensionOf
 * gives, and the copy with pins. A number is added until neither path clashes, ignoring case, with
 * one already given.
 */
#include "export/plan_paths.h"

#include <QSet>

#include "export/safe_names.h"

namespace kestrova {

QString planExtension(const QByteArray& head) {
    // Anything that does not start with the PNG signature, empty bytes included, counts as JPEG.
    return head.startsWith("\x89PNG\r\n\x1a\n") ? QStringLiteral("png") : QStringLiteral("jpg");
}

std::vector<PlanPath> planPaths(const Project& project,
                                const std::function<QString(const SitePlan&)>& extensionOf) {
    std::vector<PlanPath> paths;
    QSet<QString> taken;
    for (const SitePlan& plan : project.sitePlans) {
        const QString name = safeName(plan.name);
        const QString extension = extensionOf(plan);
        PlanPath path{plan.id, {}, {}};
        for (int n = 1;; ++n) {
            const QString stem = "plans/" + (n == 1 ? name : name + QStringLiteral(" (%1)").arg(n));
            path.picture = stem + "." + extension;
            path.pinned = stem + "_pins.jpg";
            // Both paths are checked because a plan named "X_pins" with a JPEG picture would
            // otherwise take "plans/X_pins.jpg", the pinned path of a plan named "X".
            if (!taken.contains(path.picture.toLower()) && !taken.contains(path.pinned.toLower()))
                break;
        }
        // Alike but for case, two names would still be one file where the zip is opened.
        taken.insert(path.picture.toLower());
        taken.insert(path.pinned.toLower());
        paths.push_back(std::move(path));
    }
    return paths;
}

}  // namespace kestrova
