#include "theme/theme.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlEngine>
#include <tuple>

#include "models/project.h"
#include "widgets/display_texts.h"

namespace kestrova {

QColor softFor(const QColor& colour) {
    switch (colour.rgba()) {
        case palette::done:
            return QColor::fromRgba(palette::doneSoft);
        case palette::flag:
            return QColor::fromRgba(palette::flagSoft);
        case palette::reason:
            return QColor::fromRgba(palette::reasonSoft);
        case palette::accent:
            return QColor::fromRgba(palette::accentSoft);
        default: {
            QColor soft = colour;
            soft.setAlphaF(0.12f);
            return soft;
        }
    }
}

QColor Theme::statusColor(const QString& status) const {
    if (status == QLatin1String("inProgress")) return accent;
    if (status == QLatin1String("done")) return done;
    if (status == QLatin1String("leftWithReason")) return reason;
    if (status == QLatin1String("skipped")) return muted;
    return skipped;
}

Theme::Theme() : makerName(QString::fromUtf8(kMakerName)) {
    std::tie(makerLead, makerLast) = brandSpans(makerName);
}

QString Theme::statusLabel(const QString& status) const {
    for (PlanStatus s : {PlanStatus::notStarted, PlanStatus::inProgress, PlanStatus::done,
                         PlanStatus::leftWithReason, PlanStatus::skipped})
        if (enumName(s) == status) return PlanStatusLabel::label(s);
    return {};
}

Theme* Theme::create(QQmlEngine*, QJSEngine*) {
    return buildTheme().release();  // the QML engine owns its singletons
}

std::unique_ptr<Theme> buildTheme() {
    return std::unique_ptr<Theme>(new Theme());
}

bool useInterFont() {
    bool ok = true;
    for (const char* face : {"Regular", "Medium", "SemiBold", "Bold"}) {
        const QString path = QStringLiteral(":/assets/fonts/Inter-%1.otf").arg(face);
        ok = QFontDatabase::addApplicationFont(path) >= 0 && ok;
    }
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(14);
    font.setHintingPreference(QFont::PreferNoHinting);
    QGuiApplication::setFont(font);
    return ok;
}

}  // namespace kestrova
