#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <array>
#include <memory>

class QQmlEngine;
class QJSEngine;

namespace kestrova {

// The colours that carry meaning, used alike by every screen and shared control.
namespace palette {
inline constexpr QRgb accent = 0xFF1D4FD7;
inline constexpr QRgb accentSoft = 0xFFE8EEFC;
inline constexpr QRgb ink = 0xFF141A22;
inline constexpr QRgb hairline = 0x12141A22;
inline constexpr QRgb muted = 0xFF5B6573;
inline constexpr QRgb line = 0xFFE3E7EC;
inline constexpr QRgb flag = 0xFFB42318;
inline constexpr QRgb flagSoft = 0xFFFEE4E2;
inline constexpr QRgb done = 0xFF067647;
inline constexpr QRgb doneSoft = 0xFFDCFAE6;
inline constexpr QRgb reason = 0xFF8A5A00;
inline constexpr QRgb reasonSoft = 0xFFFBF0D6;
inline constexpr QRgb skipped = 0xFFB8C0CC;
inline constexpr QRgb page = 0xFFFBFCFE;
// The ring round the control that has the keyboard's focus: a deep blue that stands out at
// 3:1 or more from every light surface it is drawn on.
inline constexpr QRgb focusRing = 0xFF1740B0;
}  // namespace palette

// The three looks of the program: the light one, a dark one for dim rooms and the night, and
// one for full sun (black on white, solid surfaces, thicker lines, larger text and targets).
enum class Scheme { light, dark, outdoor };

// The colours of one look. The light one is the palette above.
struct ThemeColors {
    QRgb accent;
    QRgb accentSoft;
    // Text and icons on a fill of the accent, the red or the green.
    QRgb onAccent;
    QRgb ink;
    QRgb hairline;
    QRgb muted;
    // Lines that part and frame: rows, cards, the not-started part of a progress bar.
    QRgb line;
    // The edge that tells a control's shape: fields, outlined buttons, chips, switches; and the
    // not-started status icon.
    QRgb outline;
    QRgb flag;
    QRgb flagSoft;
    QRgb done;
    QRgb doneSoft;
    QRgb reason;
    QRgb reasonSoft;
    QRgb skipped;
    QRgb page;
    QRgb surface;
    // A panel set below the surface: a skipped test's row, the report preview's backdrop.
    QRgb sunken;
    QRgb bar;
    QRgb glass;
    QRgb glassBorder;
    QRgb shadow;
    QRgb focusRing;
    QRgb scrim;
    QRgb accentGlow;
    // The site background's four blobs, by the corners top left, top right, bottom left and
    // bottom right.
    std::array<QRgb, 4> blobs;
};

// Everything that differs between the looks.
struct ThemeTokens {
    Scheme scheme;
    ThemeColors colors;
    // Every text style's size is multiplied by this, rounded to a whole pixel.
    qreal textScale;
    qreal controlHeight;
    // Icons are this much larger than the light look's.
    qreal iconGrowth;
    qreal hairlineWidth;
    qreal emphasisWidth;
    qreal focusRingWidth;
    // No translucency, blur, blobs or shadows: every surface is drawn solid.
    bool flat;
};

const ThemeTokens& themeTokens(Scheme scheme);
// The tokens of the look in use now: the one the appearance setting gives.
const ThemeTokens& currentTokens();
QString schemeName(Scheme scheme);

// The window widths at which layouts change.
namespace breakpoints {
// The home screen's side rail from this width, its bottom bar below it.
inline constexpr qreal rail = 840;
// The hero panel's smaller type and padding below this width.
inline constexpr qreal compactHero = 600;
// The home screen's two big actions side by side when more than this is available to them.
inline constexpr qreal actionsSideBySide = 560;
// Review and preview side by side from this width, as tabs below it.
inline constexpr qreal split = 900;
// A page's column is at most this wide, and keeps this margin from the window's sides.
inline constexpr qreal reading = 760;
inline constexpr qreal pageMargin = 16;
}  // namespace breakpoints

// A colour's soft companion: the palette's own for green, red, amber and the accent, any
// other colour at 12% opacity. With tokens, the companions of that look.
QColor softFor(const QColor& colour);
QColor softFor(const QColor& colour, const ThemeColors& colors);

// The look of the program, for QML as the singleton Theme: the palette, the type and the
// surfaces of bars and cards.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QColor accent MEMBER accent NOTIFY changed)
    Q_PROPERTY(QColor accentSoft MEMBER accentSoft NOTIFY changed)
    Q_PROPERTY(QColor ink MEMBER ink NOTIFY changed)
    Q_PROPERTY(QColor hairline MEMBER hairline NOTIFY changed)
    Q_PROPERTY(QColor muted MEMBER muted NOTIFY changed)
    Q_PROPERTY(QColor line MEMBER line NOTIFY changed)
    Q_PROPERTY(QColor flag MEMBER flag NOTIFY changed)
    Q_PROPERTY(QColor flagSoft MEMBER flagSoft NOTIFY changed)
    Q_PROPERTY(QColor done MEMBER done NOTIFY changed)
    Q_PROPERTY(QColor doneSoft MEMBER doneSoft NOTIFY changed)
    Q_PROPERTY(QColor reason MEMBER reason NOTIFY changed)
    Q_PROPERTY(QColor reasonSoft MEMBER reasonSoft NOTIFY changed)
    Q_PROPERTY(QColor skipped MEMBER skipped NOTIFY changed)
    Q_PROPERTY(QColor page MEMBER page NOTIFY changed)
    Q_PROPERTY(QColor surface MEMBER surface NOTIFY changed)
    Q_PROPERTY(QColor bar MEMBER bar NOTIFY changed)
    Q_PROPERTY(QColor glass MEMBER glass NOTIFY changed)
    Q_PROPERTY(QColor glassBorder MEMBER glassBorder NOTIFY changed)
    Q_PROPERTY(QColor shadow MEMBER shadow NOTIFY changed)
    // The keyboard's place: the ring's colour, its width and the gap between it and the
    // control it goes round.
    Q_PROPERTY(QColor focusRing MEMBER focusRing NOTIFY changed)
    Q_PROPERTY(QColor onAccent MEMBER onAccent NOTIFY changed)
    Q_PROPERTY(QColor outline MEMBER outline NOTIFY changed)
    Q_PROPERTY(QColor sunken MEMBER sunken NOTIFY changed)
    // The look in use: "light", "dark" or "outdoor"; and whether its surfaces are solid.
    Q_PROPERTY(QString scheme READ scheme NOTIFY changed)
    Q_PROPERTY(bool flat READ flat NOTIFY changed)
    Q_PROPERTY(qreal focusRingWidth MEMBER focusRingWidth NOTIFY changed)
    Q_PROPERTY(qreal focusRingGap MEMBER focusRingGap NOTIFY changed)
    Q_PROPERTY(QString fontFamily MEMBER fontFamily CONSTANT)
    Q_PROPERTY(qreal headlineSpacing MEMBER headlineSpacing CONSTANT)
    // Named text styles: size, weight and letter spacing of every text of the program.
    Q_PROPERTY(QFont display MEMBER display NOTIFY changed)
    Q_PROPERTY(QFont displayCompact MEMBER displayCompact NOTIFY changed)
    Q_PROPERTY(QFont headline MEMBER headline NOTIFY changed)
    Q_PROPERTY(QFont title MEMBER title NOTIFY changed)
    Q_PROPERTY(QFont sectionTitle MEMBER sectionTitle NOTIFY changed)
    Q_PROPERTY(QFont cardTitle MEMBER cardTitle NOTIFY changed)
    Q_PROPERTY(QFont bodyLarge MEMBER bodyLarge NOTIFY changed)
    Q_PROPERTY(QFont itemTitle MEMBER itemTitle NOTIFY changed)
    Q_PROPERTY(QFont bodyMedium MEMBER bodyMedium NOTIFY changed)
    Q_PROPERTY(QFont body MEMBER body NOTIFY changed)
    Q_PROPERTY(QFont bodyStrong MEMBER bodyStrong NOTIFY changed)
    Q_PROPERTY(QFont label MEMBER label NOTIFY changed)
    Q_PROPERTY(QFont link MEMBER link NOTIFY changed)
    Q_PROPERTY(QFont subtitle MEMBER subtitle NOTIFY changed)
    Q_PROPERTY(QFont caption MEMBER caption NOTIFY changed)
    Q_PROPERTY(QFont captionMedium MEMBER captionMedium NOTIFY changed)
    Q_PROPERTY(QFont captionSemiBold MEMBER captionSemiBold NOTIFY changed)
    Q_PROPERTY(QFont captionBold MEMBER captionBold NOTIFY changed)
    Q_PROPERTY(QFont brand MEMBER brand NOTIFY changed)
    // The breakpoints above, for layouts in QML.
    Q_PROPERTY(qreal railFrom MEMBER railFrom CONSTANT)
    Q_PROPERTY(qreal compactHeroBelow MEMBER compactHeroBelow CONSTANT)
    Q_PROPERTY(qreal actionsSideBySideAbove MEMBER actionsSideBySideAbove CONSTANT)
    Q_PROPERTY(qreal splitFrom MEMBER splitFrom CONSTANT)
    // Sizes: the spacing scale, corner radii and content widths (below).
    Q_PROPERTY(qreal space1 MEMBER space1 NOTIFY changed)
    Q_PROPERTY(qreal space2 MEMBER space2 NOTIFY changed)
    Q_PROPERTY(qreal space3 MEMBER space3 NOTIFY changed)
    Q_PROPERTY(qreal space4 MEMBER space4 NOTIFY changed)
    Q_PROPERTY(qreal space5 MEMBER space5 NOTIFY changed)
    Q_PROPERTY(qreal space6 MEMBER space6 NOTIFY changed)
    Q_PROPERTY(qreal space7 MEMBER space7 NOTIFY changed)
    Q_PROPERTY(qreal space8 MEMBER space8 NOTIFY changed)
    Q_PROPERTY(qreal space9 MEMBER space9 NOTIFY changed)
    Q_PROPERTY(qreal space10 MEMBER space10 NOTIFY changed)
    Q_PROPERTY(qreal space11 MEMBER space11 NOTIFY changed)
    Q_PROPERTY(qreal space12 MEMBER space12 NOTIFY changed)
    Q_PROPERTY(qreal space14 MEMBER space14 NOTIFY changed)
    Q_PROPERTY(qreal space20 MEMBER space20 NOTIFY changed)
    Q_PROPERTY(qreal radiusXs MEMBER radiusXs NOTIFY changed)
    Q_PROPERTY(qreal radiusS MEMBER radiusS NOTIFY changed)
    Q_PROPERTY(qreal radiusM MEMBER radiusM NOTIFY changed)
    Q_PROPERTY(qreal radiusField MEMBER radiusField NOTIFY changed)
    Q_PROPERTY(qreal radiusL MEMBER radiusL NOTIFY changed)
    Q_PROPERTY(qreal radiusXl MEMBER radiusXl NOTIFY changed)
    Q_PROPERTY(qreal radiusXxl MEMBER radiusXxl NOTIFY changed)
    Q_PROPERTY(qreal radiusCard MEMBER radiusCard NOTIFY changed)
    Q_PROPERTY(qreal iconS MEMBER iconS NOTIFY changed)
    Q_PROPERTY(qreal iconM MEMBER iconM NOTIFY changed)
    Q_PROPERTY(qreal iconL MEMBER iconL NOTIFY changed)
    Q_PROPERTY(qreal iconXl MEMBER iconXl NOTIFY changed)
    Q_PROPERTY(qreal controlHeight MEMBER controlHeight NOTIFY changed)
    Q_PROPERTY(qreal fieldWidth MEMBER fieldWidth NOTIFY changed)
    Q_PROPERTY(qreal fieldHeight MEMBER fieldHeight NOTIFY changed)
    Q_PROPERTY(qreal rowWidth MEMBER rowWidth NOTIFY changed)
    Q_PROPERTY(qreal menuWidth MEMBER menuWidth NOTIFY changed)
    Q_PROPERTY(qreal menuRowHeight MEMBER menuRowHeight NOTIFY changed)
    Q_PROPERTY(qreal badgeSize MEMBER badgeSize NOTIFY changed)
    Q_PROPERTY(qreal thumbS MEMBER thumbS NOTIFY changed)
    Q_PROPERTY(qreal thumbM MEMBER thumbM NOTIFY changed)
    Q_PROPERTY(qreal thumbL MEMBER thumbL NOTIFY changed)
    Q_PROPERTY(qreal chipHeight MEMBER chipHeight NOTIFY changed)
    Q_PROPERTY(qreal markerWidth MEMBER markerWidth NOTIFY changed)
    Q_PROPERTY(qreal dialogWidth MEMBER dialogWidth NOTIFY changed)
    Q_PROPERTY(qreal dialogWidthWide MEMBER dialogWidthWide NOTIFY changed)
    Q_PROPERTY(qreal appBarHeight MEMBER appBarHeight NOTIFY changed)
    Q_PROPERTY(qreal floatingButtonRoom MEMBER floatingButtonRoom NOTIFY changed)
    Q_PROPERTY(qreal hairlineWidth MEMBER hairlineWidth NOTIFY changed)
    Q_PROPERTY(qreal emphasisWidth MEMBER emphasisWidth NOTIFY changed)
    Q_PROPERTY(qreal pageMargin MEMBER pageMargin NOTIFY changed)
    Q_PROPERTY(qreal readingWidth MEMBER readingWidth NOTIFY changed)
    Q_PROPERTY(qreal wideWidth MEMBER wideWidth NOTIFY changed)
    // How faint a disabled control is drawn: buttons, chips and ticks, the date picker's arrows.
    Q_PROPERTY(qreal disabledOpacity MEMBER disabledOpacity NOTIFY changed)
    Q_PROPERTY(qreal disabledChipOpacity MEMBER disabledChipOpacity NOTIFY changed)
    Q_PROPERTY(qreal disabledIconOpacity MEMBER disabledIconOpacity NOTIFY changed)
    // The ink laid over a control while it is hovered and pressed.
    Q_PROPERTY(qreal hoverOpacity MEMBER hoverOpacity NOTIFY changed)
    Q_PROPERTY(qreal pressOpacity MEMBER pressOpacity NOTIFY changed)
    // The same over a button filled with colour, and the icon that stands in for a photo
    // still to be read.
    Q_PROPERTY(qreal buttonHoverOpacity MEMBER buttonHoverOpacity NOTIFY changed)
    Q_PROPERTY(qreal buttonPressOpacity MEMBER buttonPressOpacity NOTIFY changed)
    Q_PROPERTY(qreal placeholderOpacity MEMBER placeholderOpacity NOTIFY changed)
    // Tints: a chosen flagged answer, a chosen answer, a field that cannot be edited, the
    // dimming behind a dialog, the accent's glow under raised buttons.
    Q_PROPERTY(QColor flagTint MEMBER flagTint NOTIFY changed)
    Q_PROPERTY(QColor accentTint MEMBER accentTint NOTIFY changed)
    Q_PROPERTY(QColor fieldDisabled MEMBER fieldDisabled NOTIFY changed)
    Q_PROPERTY(QColor scrim MEMBER scrim NOTIFY changed)
    Q_PROPERTY(QColor accentGlow MEMBER accentGlow NOTIFY changed)
    // The maker's name, and the two spans the brand mark draws it in.
    Q_PROPERTY(QString makerName MEMBER makerName CONSTANT)
    Q_PROPERTY(QString makerLead MEMBER makerLead CONSTANT)
    Q_PROPERTY(QString makerLast MEMBER makerLast CONSTANT)
    // The program's word on its place beside the engineer, as the report prints it.
    Q_PROPERTY(QString disclaimer MEMBER disclaimer CONSTANT)

  public:
    QColor accent{palette::accent};
    QColor accentSoft{palette::accentSoft};
    QColor ink{palette::ink};
    QColor hairline = QColor::fromRgba(palette::hairline);
    QColor muted{palette::muted};
    QColor line{palette::line};
    QColor flag{palette::flag};
    QColor flagSoft{palette::flagSoft};
    QColor done{palette::done};
    QColor doneSoft{palette::doneSoft};
    QColor reason{palette::reason};
    QColor reasonSoft{palette::reasonSoft};
    QColor skipped{palette::skipped};
    QColor page{palette::page};
    QColor surface{Qt::white};
    // App bars, the navigation bar and rail: translucent white over the site background.
    QColor bar = QColor::fromRgba(0xB8FFFFFF);
    QColor glass = QColor::fromRgba(0xD1FFFFFF);
    QColor glassBorder = QColor::fromRgba(0xD9FFFFFF);
    QColor shadow = QColor::fromRgba(0x14141A22);
    QColor focusRing{palette::focusRing};
    QColor onAccent{Qt::white};
    QColor outline;
    QColor sunken;
    qreal focusRingWidth = 2;
    qreal focusRingGap = 2;
    QString fontFamily = QStringLiteral("Inter");
    // Letter spacing of headlines and large titles, in pixels per 10 pixels of size.
    qreal headlineSpacing = -0.3;
    // The hero's title, 40 and 30 on narrow windows; bold, tightened.
    QFont display;
    QFont displayCompact;
    // App bar titles (22), dialog titles and page headings (20), section titles (18) and card
    // titles (17): bold, slightly tightened.
    QFont headline;
    QFont title;
    QFont sectionTitle;
    QFont cardTitle;
    // Running text: 16, 15, 14; list row titles 15 semi-bold; strong body 14 bold.
    QFont bodyLarge;
    QFont itemTitle;
    QFont bodyMedium;
    QFont body;
    QFont bodyStrong;
    // Buttons and chips: 14 semi-bold; text buttons that read as links: 14 medium.
    QFont label;
    QFont link;
    // Subtitles (13) and small print (12, and its medium, semi-bold and bold forms).
    QFont subtitle;
    QFont caption;
    QFont captionMedium;
    QFont captionSemiBold;
    QFont captionBold;
    // The maker's name in the brand mark: 16 bold.
    QFont brand;
    qreal railFrom = breakpoints::rail;
    qreal compactHeroBelow = breakpoints::compactHero;
    qreal actionsSideBySideAbove = breakpoints::actionsSideBySide;
    qreal splitFrom = breakpoints::split;
    // The spacing scale, in steps of 2: spaceN is 2N pixels.
    qreal space1 = 2;
    qreal space2 = 4;
    qreal space3 = 6;
    qreal space4 = 8;
    qreal space5 = 10;
    qreal space6 = 12;
    qreal space7 = 14;
    qreal space8 = 16;
    qreal space9 = 18;
    qreal space10 = 20;
    qreal space11 = 22;
    qreal space12 = 24;
    qreal space14 = 28;
    qreal space20 = 40;
    // Corners: bars and handles, thumbnails, menus, fields, rows, buttons, the date picker,
    // cards and dialogs.
    qreal radiusXs = 2;
    qreal radiusS = 6;
    qreal radiusM = 10;
    qreal radiusField = 12;
    qreal radiusL = 14;
    qreal radiusXl = 16;
    qreal radiusXxl = 18;
    qreal radiusCard = 22;
    // Icons: in buttons and chips, beside texts, in rows and tiles, in bars and fields.
    qreal iconS = 18;
    qreal iconM = 20;
    qreal iconL = 22;
    qreal iconXl = 24;
    // The height of buttons and the side of round buttons and icon tiles.
    qreal controlHeight = 40;
    // The width a text, type or drop-down field asks for, and a drop-down's height.
    qreal fieldWidth = 240;
    qreal fieldHeight = 46;
    // The width a row, banner or form item asks for before its column stretches it.
    qreal rowWidth = 320;
    // A menu's width and the height of its rows (menus and drop-down lists).
    qreal menuWidth = 220;
    qreal menuRowHeight = 42;
    // The side of a round number badge, the brand's logo and the marks that match them.
    qreal badgeSize = 30;
    // Photo thumbnails: in a list of earlier answers, in a form, in a gallery.
    qreal thumbS = 48;
    qreal thumbM = 64;
    qreal thumbL = 72;
    // A pill: a reading, a structure dragged onto a plan.
    qreal chipHeight = 32;
    // The bar under the chosen tab, and the line that shows where a dragged item drops.
    qreal markerWidth = 3;
    // The width a dialog asks for unless its content wants more or less.
    qreal dialogWidth = 420;
    qreal dialogWidthWide = 440;
    // The app bar's height, and the room left under a page's last row so that the floating
    // button never covers it.
    qreal appBarHeight = 64;
    qreal floatingButtonRoom = 96;
    // Outlines, and the lines that part rows: a plain one, and a focused or flagged one.
    qreal hairlineWidth = 1;
    qreal emphasisWidth = 2;
    // The margin a page's column keeps from the window's sides, and the widths of a page's
    // column: a form or list to read, the projects page.
    qreal pageMargin = breakpoints::pageMargin;
    qreal readingWidth = breakpoints::reading;
    qreal wideWidth = 900;
    qreal disabledOpacity = 0.4;
    qreal disabledChipOpacity = 0.45;
    qreal disabledIconOpacity = 0.35;
    qreal hoverOpacity = 0.03;
    qreal pressOpacity = 0.07;
    qreal buttonHoverOpacity = 0.08;
    qreal buttonPressOpacity = 0.16;
    qreal placeholderOpacity = 0.5;
    QColor flagTint;
    QColor accentTint;
    QColor fieldDisabled;
    QColor scrim = QColor::fromRgba(0x52141A22);
    QColor accentGlow = QColor::fromRgba(0x401D4FD7);
    QString makerName;
    QString makerLead;
    QString makerLast;
    QString disclaimer;

    Q_INVOKABLE QColor softFor(const QColor& colour) const {
        return kestrova::softFor(colour, tokens_->colors);
    }
    // The width of a page's column in a page `width` wide: the page less its margins, at most
    // `maxWidth` (the reading width unless given).
    Q_INVOKABLE qreal contentWidth(qreal width, qreal maxWidth = breakpoints::reading) const;
    // The colour, display text and icon name of a plan status (a PlanStatus value).
    Q_INVOKABLE QColor statusColor(int status) const;
    Q_INVOKABLE QString statusLabel(int status) const;
    Q_INVOKABLE QString statusIcon(int status) const;

    static Theme* create(QQmlEngine* engine, QJSEngine* js);

    QString scheme() const { return schemeName(tokens_->scheme); }
    bool flat() const { return tokens_->flat; }
    // Takes on the tokens of a look; every property changes with it.
    void apply(const ThemeTokens& tokens);

  signals:
    void changed();

  private:
    Theme();
    const ThemeTokens* tokens_ = nullptr;
    friend std::unique_ptr<Theme> buildTheme();
};

// The theme of the program: built once for each root of the screens, in the look in use, and
// following it when it changes.
std::unique_ptr<Theme> buildTheme();

// Registers the program's font family, Inter, from the resources and makes it the font of
// every text. Returns false when a face could not be read.
bool useInterFont();

}  // namespace kestrova
