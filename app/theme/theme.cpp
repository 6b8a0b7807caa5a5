/*
 * Holds the fixed light, dark and outdoor token sets and the Theme singleton that QML reads, which
 * copies the current scheme's colours, text sizes and widths into its properties. Theme's
 * constructor builds every font at the light look's size, applies the tokens of
 * AppearanceSetting's current scheme and reapplies them on each schemeChanged, emitting changed()
 * once per apply. Free helpers map plan statuses to colours, labels and icon names, derive soft
 * backgrounds from strong colours, and register the Inter font for the whole application.
 */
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
#include "theme/appearance.h"
#include "theme/brand_name.h"

namespace kestrova {

namespace {

// Most light colours come from the shared palette constants; softFor(colour) compares against this
// set, so a palette colour given from elsewhere finds its matching soft tint.
const ThemeTokens kLight{
    Scheme::light,
    {
        .accent = palette::accent,
        .accentSoft = palette::accentSoft,
        .onAccent = 0xFFFFFFFF,
        .ink = palette::ink,
        .hairline = palette::hairline,
        .muted = palette::muted,
        .line = palette::line,
        .outline = 0xFF78818F,
        .flag = palette::flag,
        .flagSoft = palette::flagSoft,
        .done = palette::done,
        .doneSoft = palette::doneSoft,
        .reason = palette::reason,
        .reasonSoft = palette::reasonSoft,
        .skipped = palette::skipped,
        .page = palette::page,
        .surface = 0xFFFFFFFF,
        .sunken = 0xFFF2F4F7,
        .bar = 0xB8FFFFFF,
        .glass = 0xD1FFFFFF,
        .glassBorder = 0xD9FFFFFF,
        .shadow = 0x14141A22,
        .focusRing = palette::focusRing,
        .scrim = 0x52141A22,
        .accentGlow = 0x401D4FD7,
        .blobs = {0x241D4FD7, 0x1FF07828, 0x1F0E96B4, 0x1C8246E6},
    },
    1.0,
    40,
    0,
    1,
    2,
    2,
    false,
};

// Light text on deep blue-grey surfaces; the colours lifted so that they read on them.
const ThemeTokens kDark{
    Scheme::dark,
    {
        .accent = 0xFF84A9FF,
        .accentSoft = 0xFF1F2D4F,
        .onAccent = 0xFF0B1220,
        .ink = 0xFFE8ECF1,
        .hairline = 0x1FFFFFFF,
        .muted = 0xFFA3ADBA,
        .line = 0xFF2F3845,
        .outline = 0xFF737E8F,
        .flag = 0xFFFF8F85,
        .flagSoft = 0xFF43201E,
        .done = 0xFF5CD692,
        .doneSoft = 0xFF123321,
        .reason = 0xFFF2B950,
        .reasonSoft = 0xFF3B2D10,
        .skipped = 0xFF5F6979,
        .page = 0xFF0E1319,
        .surface = 0xFF1A212B,
        .sunken = 0xFF141A22,
        .bar = 0xC71A212B,
        .glass = 0xE01A212B,
        .glassBorder = 0x1AFFFFFF,
        .shadow = 0x59000000,
        .focusRing = 0xFFA9C2FF,
        .scrim = 0x99000000,
        .accentGlow = 0x4084A9FF,
        .blobs = {0x2E3D6BE8, 0x1AF07828, 0x1A0E96B4, 0x1C8246E6},
    },
    1.0,
    40,
    0,
    1,
    2,
    2,
    false,
};

// For full sun: black on white, deep colours, solid surfaces, thicker lines, larger text and
// targets.
const ThemeTokens kOutdoor{
    Scheme::outdoor,
    {
        .accent = 0xFF0035B8,
        .accentSoft = 0xFFDDE6FB,
        .onAccent = 0xFFFFFFFF,
        .ink = 0xFF000000,
        .hairline = 0xFF4B5563,
        .muted = 0xFF2F3640,
        .line = 0xFF4B5563,
        .outline = 0xFF000000,
        .flag = 0xFF9E0F0F,
        .flagSoft = 0xFFFDE2DF,
        .done = 0xFF03542F,
        .doneSoft = 0xFFD6F5E1,
        .reason = 0xFF653F00,
        .reasonSoft = 0xFFFAEBC6,
        .skipped = 0xFF6B7380,
        .page = 0xFFFFFFFF,
        .surface = 0xFFFFFFFF,
        .sunken = 0xFFEDEFF2,
        .bar = 0xFFFFFFFF,
        .glass = 0xFFFFFFFF,
        .glassBorder = 0xFF000000,
        .shadow = 0x00000000,
        .focusRing = 0xFF000000,
        .scrim = 0x99000000,
        .accentGlow = 0x00000000,
        .blobs = {0, 0, 0, 0},
    },
    1.15,
    48,
    2,
    2,
    3,
    3,
    true,
};

}  // namespace

// Light also serves as the fallback for any value the switch does not name.
const ThemeTokens& themeTokens(Scheme scheme) {
    switch (scheme) {
        case Scheme::dark:
            return kDark;
        case Scheme::outdoor:
            return kOutdoor;
        case Scheme::light:
            break;
    }
    return kLight;
}

// Goes through the singleton, so the first call creates AppearanceSetting and reads the settings
// file.
const ThemeTokens& currentTokens() {
    return themeTokens(AppearanceSetting::instance().scheme());
}

QString schemeName(Scheme scheme) {
    switch (scheme) {
        case Scheme::dark:
            return QStringLiteral("dark");
        case Scheme::outdoor:
            return QStringLiteral("outdoor");
        case Scheme::light:
            break;
    }
    return QStringLiteral("light");
}

// Matches by exact RGBA: a colour equal to colors.done gives doneSoft, and any other keeps its hue
// at 12% alpha, so opaque red becomes red at alpha 0.12. If two tokens shared a value, the earlier
// test would win.
QColor softFor(const QColor& colour, const ThemeColors& colors) {
    const QRgb rgba = colour.rgba();
    if (rgba == colors.done) return QColor::fromRgba(colors.doneSoft);
    if (rgba == colors.flag) return QColor::fromRgba(colors.flagSoft);
    if (rgba == colors.reason) return QColor::fromRgba(colors.reasonSoft);
    if (rgba == colors.accent) return QColor::fromRgba(colors.accentSoft);
    QColor soft = colour;
    soft.setAlphaF(0.12f);
    return soft;
}

// Always compares with the light set, so a colour from the dark set takes the 12% branch unless it
// equals a light one.
QColor softFor(const QColor& colour) {
    return softFor(colour, kLight.colors);
}

namespace {

// Only ints from notStarted to skipped inclusive are accepted; anything else, such as -1 from QML,
// gives nullopt.
std::optional<PlanStatus> planStatus(int value) {
    if (value < int(PlanStatus::notStarted) || value > int(PlanStatus::skipped)) return {};
    return PlanStatus(value);
}

}  // namespace

QColor Theme::statusColor(int status) const {
    // An unknown status is drawn like notStarted, in the outline colour; skipped uses muted rather
    // than the skipped token.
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
    return outline;
}

namespace {

QFont textStyle(int pixels, QFont::Weight weight, qreal letterSpacing = 0) {
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(pixels);
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    // A spacing of 0 leaves the font's own spacing alone rather than setting an absolute 0.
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
    // Splits the name for the brand mark: "A B C" gives "A B " and "C", and a single word gives an
    // empty lead.
    std::tie(makerLead, makerLast) = brandSpans(makerName);
    apply(currentTokens());
    // The lambda has this as its context, so the connection ends when the Theme is destroyed.
    connect(&AppearanceSetting::instance(), &AppearanceSetting::schemeChanged, this,
            [this] { apply(currentTokens()); });
}

namespace {

// The text styles at the light look's sizes, to scale from.
struct TextStyle {
    // A pointer to member lets one table resize each font in place.
    QFont Theme::*font;
    int pixels;
};

}  // namespace

void Theme::apply(const ThemeTokens& tokens) {
    // The token sets are static, so the stored pointer stays valid for the program's life.
    tokens_ = &tokens;
    const ThemeColors& c = tokens.colors;
    accent = QColor::fromRgba(c.accent);
    accentSoft = QColor::fromRgba(c.accentSoft);
    onAccent = QColor::fromRgba(c.onAccent);
    ink = QColor::fromRgba(c.ink);
    hairline = QColor::fromRgba(c.hairline);
    muted = QColor::fromRgba(c.muted);
    line = QColor::fromRgba(c.line);
    outline = QColor::fromRgba(c.outline);
    flag = QColor::fromRgba(c.flag);
    flagSoft = QColor::fromRgba(c.flagSoft);
    done = QColor::fromRgba(c.done);
    doneSoft = QColor::fromRgba(c.doneSoft);
    reason = QColor::fromRgba(c.reason);
    reasonSoft = QColor::fromRgba(c.reasonSoft);
    skipped = QColor::fromRgba(c.skipped);
    page = QColor::fromRgba(c.page);
    surface = QColor::fromRgba(c.surface);
    sunken = QColor::fromRgba(c.sunken);
    bar = QColor::fromRgba(c.bar);
    glass = QColor::fromRgba(c.glass);
    glassBorder = QColor::fromRgba(c.glassBorder);
    shadow = QColor::fromRgba(c.shadow);
    focusRing = QColor::fromRgba(c.focusRing);
    scrim = QColor::fromRgba(c.scrim);
    accentGlow = QColor::fromRgba(c.accentGlow);
    // The tints come from this scheme's flag and accent, so they change with the look.
    flagTint = flag;
    flagTint.setAlphaF(0.18f);
    accentTint = accent;
    accentTint.setAlphaF(0.14f);
    fieldDisabled = ink;
    fieldDisabled.setAlphaF(0.03f);

    // These base sizes must match the constructor's; scaling from them rather than from each
    // font's current size keeps repeated applies from compounding. At 1.15, 14 becomes
    // qRound(16.1) = 16, 13 becomes 15 and 40 becomes 46.
    static const TextStyle styles[] = {
        {&Theme::display, 40},       {&Theme::displayCompact, 30},  {&Theme::headline, 22},
        {&Theme::title, 20},         {&Theme::sectionTitle, 18},    {&Theme::cardTitle, 17},
        {&Theme::bodyLarge, 16},     {&Theme::itemTitle, 15},       {&Theme::bodyMedium, 15},
        {&Theme::body, 14},          {&Theme::bodyStrong, 14},      {&Theme::label, 14},
        {&Theme::link, 14},          {&Theme::subtitle, 13},        {&Theme::caption, 12},
        {&Theme::captionMedium, 12}, {&Theme::captionSemiBold, 12}, {&Theme::captionBold, 12},
        {&Theme::brand, 16},
    };
    for (const TextStyle& style : styles)
        (this->*style.font).setPixelSize(qRound(style.pixels * tokens.textScale));

    controlHeight = tokens.controlHeight;
    // The growth is added to each base size, so a growth of 2 gives 20, 22, 24 and 26.
    iconS = 18 + tokens.iconGrowth;
    iconM = 20 + tokens.iconGrowth;
    iconL = 22 + tokens.iconGrowth;
    iconXl = 24 + tokens.iconGrowth;
    hairlineWidth = tokens.hairlineWidth;
    emphasisWidth = tokens.emphasisWidth;
    focusRingWidth = tokens.focusRingWidth;
    // One signal after every property is set, so bindings never see old colours with new sizes.
    emit changed();
}

qreal Theme::contentWidth(qreal width, qreal maxWidth) const {
    return std::min(width - 2 * pageMargin, maxWidth);
}

QString Theme::statusLabel(int status) const {
    const auto known = planStatus(status);
    // An unknown status has no label and gives an empty string.
    return known ? PlanStatusLabel::label(*known) : QString();
}

QString Theme::statusIcon(int status) const {
    const auto known = planStatus(status);
    // Prefixes the status's enum name with status_, the form the icon set uses for its status
    // icons; unknown values take notStarted's icon.
    return QStringLiteral("status_") + enumName(known.value_or(PlanStatus::notStarted));
}

Theme* Theme::create(QQmlEngine*, QJSEngine*) {
    // release() hands the object over, so nothing here deletes it.
    return buildTheme().release();  // the QML engine owns its singletons
}

std::unique_ptr<Theme> buildTheme() {
    return std::unique_ptr<Theme>(new Theme());
}

bool useInterFont() {
    bool ok = true;
    for (const char* face : {"Regular", "Medium", "SemiBold", "Bold"}) {
        const QString path = QStringLiteral(":/assets/fonts/Inter-%1.otf").arg(face);
        // The call comes before && ok, so every face is still tried after one fails; ok ends false
        // if any did.
        ok = QFontDatabase::addApplicationFont(path) >= 0 && ok;
    }
    // The default font is set even when loading failed, in which case Qt picks a fallback for the
    // Inter family.
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(14);
    font.setHintingPreference(QFont::PreferNoHinting);
    QGuiApplication::setFont(font);
    return ok;
}

}  // namespace kestrova
