#include "theme/theme.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlEngine>
#include <algorithm>
#include <optional>
#include <tuple>

#include "models/project.h"
#include "report_pdf/disclaimer.h"
#include "theme/brand_name.h"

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

namespace {

std::optional<PlanStatus> planStatus(int value) {
    if (value < int(PlanStatus::notStarted) || value > int(PlanStatus::skipped)) return {};
    return PlanStatus(value);
}

}  // namespace

QColor Theme::statusColor(int status) const {
    switch (planStatus(status).value_or(PlanStatus::notStarted)) {
        case PlanStatus::inProgress:
            return accent;
        case PlanStatus::done:
            return done;
        case PlanStatus::leftWithReason:
            return reason;
        case PlanStatus::skipped:
            return muted;
        case PlanStatus::notStarted:
            break;
    }
    return skipped;
}

namespace {

QFont textStyle(int pixels, QFont::Weight weight, qreal letterSpacing = 0) {
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(pixels);
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    if (letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

}  // namespace

Theme::Theme()
    : display(textStyle(40, QFont::Bold, 4 * headlineSpacing)),
      displayCompact(textStyle(30, QFont::Bold, 3 * headlineSpacing)),
      headline(textStyle(22, QFont::Bold, headlineSpacing)),
      title(textStyle(20, QFont::Bold, headlineSpacing)),
      sectionTitle(textStyle(18, QFont::Bold, headlineSpacing)),
      cardTitle(textStyle(17, QFont::Bold, headlineSpacing)),
      bodyLarge(textStyle(16, QFont::Normal)),
      itemTitle(textStyle(15, QFont::DemiBold)),
      bodyMedium(textStyle(15, QFont::Normal)),
      body(textStyle(14, QFont::Normal)),
      bodyStrong(textStyle(14, QFont::Bold)),
      label(textStyle(14, QFont::DemiBold)),
      link(textStyle(14, QFont::Medium)),
      subtitle(textStyle(13, QFont::Normal)),
      caption(textStyle(12, QFont::Normal)),
      captionMedium(textStyle(12, QFont::Medium)),
      captionSemiBold(textStyle(12, QFont::DemiBold)),
      captionBold(textStyle(12, QFont::Bold)),
      brand(textStyle(16, QFont::Bold)),
      makerName(QString::fromUtf8(kMakerName)),
      disclaimer(QString::fromUtf8(kDisclaimer)) {
    flagTint = flag;
    flagTint.setAlphaF(0.18f);
    accentTint = accent;
    accentTint.setAlphaF(0.14f);
    fieldDisabled = ink;
    fieldDisabled.setAlphaF(0.03f);
    std::tie(makerLead, makerLast) = brandSpans(makerName);
}

qreal Theme::contentWidth(qreal width, qreal maxWidth) const {
    return std::min(width - 2 * pageMargin, maxWidth);
}

QString Theme::statusLabel(int status) const {
    const auto known = planStatus(status);
    return known ? PlanStatusLabel::label(*known) : QString();
}

QString Theme::statusIcon(int status) const {
    const auto known = planStatus(status);
    return QStringLiteral("status_") + enumName(known.value_or(PlanStatus::notStarted));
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
