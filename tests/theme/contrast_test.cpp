// Every look's text, icons and control edges against what the screens draw them on, reckoned
// as the accessibility guidelines reckon contrast: 4.5:1 for text, 3:1 for icons, control
// edges and the focus ring.
#include <gtest/gtest.h>

#include <QColor>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "theme/theme.h"

namespace kestrova {
namespace {

// `upper` laid over an opaque `lower`.
QRgb over(QRgb upper, QRgb lower) {
    const double a = qAlpha(upper) / 255.0;
    const auto mix = [a](int top, int bottom) {
        return int(std::lround(top * a + bottom * (1 - a)));
    };
    return qRgb(mix(qRed(upper), qRed(lower)), mix(qGreen(upper), qGreen(lower)),
                mix(qBlue(upper), qBlue(lower)));
}

QRgb withAlpha(QRgb colour, double alpha) {
    return qRgba(qRed(colour), qGreen(colour), qBlue(colour), int(std::lround(alpha * 255)));
}

double luminance(QRgb colour) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ContrastTest, MatchesTheGuidelinesFormula) {
    EXPECT_NEAR(contrast(0xFF000000, 0xFFFFFFFF), 21.0, 1e-9);
    EXPECT_NEAR(contrast(0xFFFFFFFF, 0xFFFFFFFF), 1.0, 1e-9);
    // #767676 is the lightest grey that reads at 4.5:1 on white.
    EXPECT_NEAR(contrast(0xFF767676, 0xFFFFFFFF), 4.54, 0.01);
    EXPECT_EQ(over(0x80FFFFFF, 0xFF000000), qRgb(128, 128, 128));
}

enum class Need { text, nonText };

struct Pair {
    std::string what;
    QRgb fore;
    QRgb back;
    Need need;
};

// What the screens draw on what, in one look. Translucent surfaces are taken over the page.
std::vector<Pair> pairsOf(const ThemeColors& c) {
    const QRgb glass = over(c.glass, c.page);
    const QRgb bar = over(c.bar, c.page);
    const QRgb accentTinted = over(withAlpha(c.accent, 0.14), c.surface);
    const QRgb flagTinted = over(withAlpha(c.flag, 0.18), c.surface);
    QRgb strongestBlob = c.page;
    for (QRgb blob : c.blobs)
        if (contrast(over(blob, c.page), c.page) > contrast(strongestBlob, c.page))
            strongestBlob = over(blob, c.page);
    const struct {
        const char* name;
        QRgb colour;
    } grounds[] = {
        {"page", c.page}, {"surface", c.surface}, {"card", glass},
        {"bar", bar},     {"sunken", c.sunken},   {"page by a blob", strongestBlob},
    };

    std::vector<Pair> pairs;
    const auto onEveryGround = [&](const char* what, QRgb fore, Need need) {
        for (const auto& ground : grounds)
            pairs.push_back({std::string(what) + " on " + ground.name, fore, ground.colour, need});
    };
    // Running text, secondary text and placeholders, links and section headers: on pages,
    // cards, bars, dialogs and fields.
    onEveryGround("ink text", c.ink, Need::text);
    onEveryGround("muted text", c.muted, Need::text);
    onEveryGround("accent text", c.accent, Need::text);
    // The colours of results and statuses, in the cards, rows, bars and dialogs that hold them.
    for (const auto& [what, fore] :
         {std::pair{"flag", c.flag}, std::pair{"done", c.done}, std::pair{"reason", c.reason}})
        for (const auto& [where, back] : {std::pair{"surface", c.surface}, std::pair{"card", glass},
                                          std::pair{"bar", bar}, std::pair{"sunken", c.sunken}})
            pairs.push_back({std::string(what) + " text on " + where, fore, back, Need::text});
    // The ring round the focused control, and the edges of fields, outlined buttons, chips and
    // switches (the not-started status icon too).
    onEveryGround("focus ring", c.focusRing, Need::nonText);
    onEveryGround("control outline", c.outline, Need::nonText);
    pairs.insert(
        pairs.end(),
        {
            // Tags, instruction boxes, the selected navigation item and chips.
            {"accent text on its soft companion", c.accent, c.accentSoft, Need::text},
            {"ink text on the accent's soft companion", c.ink, c.accentSoft, Need::text},
            {"muted text on the accent's soft companion", c.muted, c.accentSoft, Need::text},
            {"flag text on its soft companion", c.flag, c.flagSoft, Need::text},
            {"done text on its soft companion", c.done, c.doneSoft, Need::text},
            {"reason text on its soft companion", c.reason, c.reasonSoft, Need::text},
            // Selected segments of the pickers: the accent's tint, the red one for a flagged
            // answer.
            {"ink text on a selected segment", c.ink, accentTinted, Need::text},
            {"ink text on a flagged segment", c.ink, flagTinted, Need::text},
            // Filled buttons, number badges, the floating button, the selected day, ticks.
            {"text on the accent", c.onAccent, c.accent, Need::text},
            {"text on a red button", c.onAccent, c.flag, Need::text},
            {"text on a green button", c.onAccent, c.done, Need::text},
            // The snack bar.
            {"text on the snack bar", c.surface, c.ink, Need::text},
            // A switch's knob on its track, off and on.
            {"switch knob on the track", c.surface, c.outline, Need::nonText},
            {"switch knob on the track when on", c.surface, c.accent, Need::nonText},
            {"focus ring on the selected navigation item", c.focusRing, c.accentSoft,
             Need::nonText},
            {"focus ring on a selected segment", c.focusRing, accentTinted, Need::nonText},
            {"focus ring on a flagged segment", c.focusRing, flagTinted, Need::nonText},
        });
    return pairs;
}

class ThemeContrastTest : public ::testing::TestWithParam<Scheme> {};

TEST_P(ThemeContrastTest, EveryTextIconAndEdgeReads) {
    for (const Pair& pair : pairsOf(themeTokens(GetParam()).colors)) {
        const double needed = pair.need == Need::text ? 4.5 : 3.0;
        const double ratio = contrast(over(pair.fore, pair.back), pair.back);
        EXPECT_GE(ratio, needed) << pair.what << ": "
                                 << QColor::fromRgba(pair.fore).name().toStdString() << " on "
                                 << QColor::fromRgba(pair.back).name().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLook, ThemeContrastTest,
                         ::testing::Values(Scheme::light, Scheme::dark, Scheme::outdoor),
                         [](const ::testing::TestParamInfo<Scheme>& look) {
                             return schemeName(look.param).toStdString();
                         });

}  // namespace
}  // namespace kestrova
