// The shared display pieces: plan bars, colours, texts, the background, icons, shadows and
// photo thumbnails.
#include <gtest/gtest.h>

#include <cmath>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <QUuid>

#include "demo/demo.h"
#include "fakes.h"
#include "models/futures.h"
#include "platform/pdf_pages.h"
#include "report_pdf/report_pdf.h"
#include "screens/home/home_controller.h"
#include "theme/brand_name.h"
#include "theme/icon.h"
#include "theme/theme.h"
#include "widgets/blob_painter.h"
#include "widgets/display_texts.h"
#include "widgets/photo_thumb.h"
#include "widgets/pickers.h"
#include "widgets/plan_bar.h"
#include "widgets/shadow_provider.h"

namespace kestrova {
namespace {

// Passes the five counts straight through in the order done, not done with a reason, skipped, in
// progress, not started. The tests can then give a plan as one row of numbers; the legends checked
// below confirm that order.
PlanCounts counts(int done, int reason, int skipped, int inProgress, int notStarted) {
    return {done, reason, skipped, inProgress, notStarted};
}

// Encodes a solid-filled image of the given size as JPEG bytes in memory. The thumbnail tests get
// a real picture with known dimensions, with no file on disk.
QByteArray jpegOf(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// With counts 3, 0, 1, 0, 2 the two zero statuses give no segment, so three remain, still in the
// fixed status order. The line counts the 3 done and the 1 skipped as resolved, out of all 6.
TEST(PlanBarTest, SegmentsFollowTheFixedOrderAndSkipEmptyStatuses) {
    const auto segments = planBarSegments(counts(3, 0, 1, 0, 2));
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0], (PlanBarSegment{QColor(0xFF067647), 3, "3 Done"}));
    EXPECT_EQ(segments[1], (PlanBarSegment{QColor(0xFFB8C0CC), 1, "1 Skipped"}));
    EXPECT_EQ(segments[2], (PlanBarSegment{QColor(0xFFE3E7EC), 2, "2 not started"}));
    EXPECT_EQ(resolvedLine(counts(3, 0, 1, 0, 2)), "4 of 6 tests resolved");
}

// All five statuses are non-zero here, so every legend appears, in order. The in-progress colour
// is half transparent, so its rgb and its alpha are checked apart, the alpha within 0.01 because
// it is stored in eight bits.
TEST(PlanBarTest, EveryStatusHasItsColourAndLegend) {
    const auto segments = planBarSegments(counts(1, 1, 1, 1, 1));
    QStringList legends;
    for (const PlanBarSegment& s : segments) legends.append(s.legend);
    EXPECT_EQ(legends, QStringList({"1 Done", "1 Not done, reason given", "1 Skipped",
                                    "1 In progress", "1 not started"}));
    EXPECT_EQ(segments[1].color, QColor(0xFF8A5A00));
    EXPECT_EQ(segments[3].color.rgb(), QColor(0xFF1D4FD7).rgb());
    EXPECT_NEAR(segments[3].color.alphaF(), 0.5, 0.01);
}

// An empty plan is not an error: no segments, a line reading 0 of 0, and no segment maps from the
// value the screens are given.
TEST(PlanBarTest, NothingPlannedHasNoSegments) {
    EXPECT_TRUE(planBarSegments(PlanCounts{}).empty());
    EXPECT_EQ(resolvedLine(PlanCounts{}), "0 of 0 tests resolved");
    EXPECT_TRUE(PlanCountsValue(PlanCounts{}).segmentMaps().isEmpty());
}

// The colour in the middle of the strip at x.
QColor stripColourAt(const PlanCounts& c, int x) {
    // Paints a 600 by 12 strip onto a transparent image and samples row 6. The painter is ended
    // before reading so that every drawing step has reached the image.
    PlanStrip strip;
    strip.setSize(QSizeF(600, 12));
    strip.setCounts(PlanCountsValue(c));
    QImage image(600, 12, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    strip.paint(&painter);
    painter.end();
    return image.pixelColor(x, 6);
}

// Six units over 600 pixels is 100 pixels each, so the borders fall at x 300 and x 400. Each
// sample sits 5 pixels inside a border, or 20 pixels from an outer end, so smoothing at the seams
// and ends cannot touch it.
TEST(PlanBarTest, StripWidthsAreInProportionToTheCounts) {
    const PlanCounts c = counts(3, 0, 1, 0, 2);  // 300 : 100 : 200 of 600 pixels
    EXPECT_EQ(stripColourAt(c, 20), QColor(0xFF067647));
    EXPECT_EQ(stripColourAt(c, 295), QColor(0xFF067647));
    EXPECT_EQ(stripColourAt(c, 305), QColor(0xFFB8C0CC));
    EXPECT_EQ(stripColourAt(c, 395), QColor(0xFFB8C0CC));
    EXPECT_EQ(stripColourAt(c, 405), QColor(0xFFE3E7EC));
    EXPECT_EQ(stripColourAt(c, 580), QColor(0xFFE3E7EC));
}

// With nothing planned the strip is not left transparent. Its whole width, sampled at left, middle
// and right, takes the not-started colour from the first test.
TEST(PlanBarTest, EmptyPlanIsOneLineColouredStrip) {
    for (int x : {20, 300, 580}) EXPECT_EQ(stripColourAt(PlanCounts{}, x), QColor(0xFFE3E7EC));
}

// Four colours have a fixed pale companion. Any other colour, like the last case, keeps its rgb
// and gets an alpha of 31 out of 255. The alpha is compared within 0.005 because it goes through
// eight bits.
TEST(ThemeTest, SoftCompanions) {
    const std::pair<QRgb, QColor> cases[] = {
        {0xFF067647, QColor(0xFFDCFAE6)},
        {0xFFB42318, QColor(0xFFFEE4E2)},
        {0xFF8A5A00, QColor(0xFFFBF0D6)},
        {0xFF1D4FD7, QColor(0xFFE8EEFC)},
        {0xFF123456, QColor::fromRgba(qRgba(0x12, 0x34, 0x56, 31))},
    };
    for (const auto& [colour, soft] : cases) {
        SCOPED_TRACE(QColor(colour).name().toStdString());
        const QColor got = softFor(QColor(colour));
        EXPECT_EQ(got.rgb(), soft.rgb());
        EXPECT_NEAR(got.alphaF(), soft.alphaF(), 0.005);
    }
}

// The contrast of two colours as the accessibility guidelines reckon it, the upper over a
// lower one where it is translucent.
double contrast(const QColor& ring, const QColor& upper, const QColor& lower = Qt::white) {
    // Turns one channel in the range 0 to 1 into linear light. At or below 0.03928 it is a plain
    // division by 12.92; above that it follows the power curve.
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // Weighs the three linear channels into one relative luminance, with green counting most and
    // blue least.
    const auto luminance = [&](double r, double g, double b) {
        return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
    };
    // A translucent surface is laid over the lower colour, one channel at a time, to get the
    // opaque colour the ring is seen against. For example, black at alpha 0.5 over white gives 0.5
    // in each channel. The ring's own alpha is not used.
    const double a = upper.alphaF();
    const double ground = luminance(upper.redF() * a + lower.redF() * (1 - a),
                                    upper.greenF() * a + lower.greenF() * (1 - a),
                                    upper.blueF() * a + lower.blueF() * (1 - a));
    const double mark = luminance(ring.redF(), ring.greenF(), ring.blueF());
    // The lighter luminance plus 0.05 over the darker plus 0.05, so the ratio runs from 1 for
    // equal colours to 21 for white against black.
    return (std::max(ground, mark) + 0.05) / (std::min(ground, mark) + 0.05);
}

// Each surface the focus ring can lie on is listed with its ratio. Translucent ones are laid over
// the page, or over white by default. Every ratio must reach 3, and the ring must be at least 2
// wide.
TEST(ThemeTest, FocusRingStandsOutFromEverySurfaceItIsDrawnOn) {
    const std::unique_ptr<Theme> theme = buildTheme();
    const std::pair<const char*, double> surfaces[] = {
        {"page", contrast(theme->focusRing, theme->page)},
        {"dialogs, fields and menus", contrast(theme->focusRing, theme->surface)},
        {"cards", contrast(theme->focusRing, theme->glass, theme->page)},
        {"bars and the rail", contrast(theme->focusRing, theme->bar, theme->page)},
        {"the selected page's pill", contrast(theme->focusRing, theme->accentSoft)},
        {"a selected segment", contrast(theme->focusRing, QColor::fromRgba(0x241D4FD7))},
        {"a flagged segment", contrast(theme->focusRing, QColor::fromRgba(0x2EB42318))},
        {"a skipped test's row", contrast(theme->focusRing, QColor(0xFFF2F4F7))},
        {"the page's blobs at their strongest",
         contrast(theme->focusRing, QColor::fromRgba(0x241D4FD7), theme->page)},
    };
    for (const auto& [surface, ratio] : surfaces) EXPECT_GE(ratio, 3.0) << surface;
    EXPECT_GE(theme->focusRingWidth, 2);
}

// Only exactly one flag takes the singular; zero takes the plural.
TEST(DisplayTextTest, FlagTags) {
    EXPECT_EQ(flagTagText(1), "1 flag");
    EXPECT_EQ(flagTagText(2), "2 flags");
    EXPECT_EQ(flagTagText(0), "0 flags");
}

// A report version alone gives no banner; only the approved status does. Once an approval is
// recorded, the banner also gains a "by" clause taken from it.
TEST(DisplayTextTest, LockedBannerOnlyForApprovedJobs) {
    Project project;
    project.reportVersion = 2;
    EXPECT_FALSE(lockedBannerText(project).has_value());

    project.status = ProjectStatus::approved;
    EXPECT_EQ(lockedBannerText(project),
              "Report version 2 approved. This job is locked; start a new version from the "
              "report to make changes.");
    project.approval = Approval{"R. Okafor", "CPEng", "R. Okafor"};
    EXPECT_EQ(lockedBannerText(project),
              "Report version 2 approved by R. Okafor. This job is locked; start a new version "
              "from the report to make changes.");
}

// The split comes before the last word. A one-word name leaves the first span empty; a longer name
// keeps the trailing space in the first span, so joining the two spans restores the name exactly.
TEST(DisplayTextTest, BrandMarkPutsTheLastWordApart) {
    using Spans = std::pair<QString, QString>;
    EXPECT_EQ(brandSpans("Tallowmere"), Spans("", "Tallowmere"));
    EXPECT_EQ(brandSpans("North Field Tools"), Spans("North Field ", "Tools"));
}

// The page background drawn over an area of this size.
QImage background(QSize size) {
    // The image starts transparent, so any pixel the tests find equal to palette::page was painted
    // by BlobPainter itself.
    BlobPainter painter;
    painter.setSize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter onImage(&image);
    painter.paint(&onImage);
    return image;
}

// On a large page the blobs reach only the corners. The exact centre pixel is the plain page
// colour, while a point 10 pixels in from each corner is tinted.
TEST(SiteBackgroundTest, TheCornersAreTintedAndTheMiddleOfALargePageIsPlain) {
    const QImage page = background({3000, 2000});
    EXPECT_EQ(page.pixel(1500, 1000), palette::page);
    for (const QPoint corner :
         {QPoint(10, 10), QPoint(2989, 10), QPoint(10, 1989), QPoint(2989, 1989)}) {
        EXPECT_NE(page.pixel(corner), palette::page) << corner.x() << "," << corner.y();
    }
}

// Each area is checked at a wide, a tall and a large size. Every blob must sit in the outer
// quarter toward its corner on both axes and be translucent, and the four blobs must take four
// different corners.
TEST(SiteBackgroundTest, BlobsSitOneByEachCornerAndGrowWithTheShorterSideWithinLimits) {
    for (const QSizeF size : {QSizeF(1280, 720), QSizeF(420, 860), QSizeF(3000, 2000)}) {
        SCOPED_TRACE(QString("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        QSet<int> corners;
        for (const Blob& blob : siteBlobs(size.width(), size.height())) {
            const bool right = blob.centre.x() > size.width() / 2;
            const bool below = blob.centre.y() > size.height() / 2;
            // Numbers the corners top-left 0, top-right 1, bottom-left 2, bottom-right 3, so four
            // distinct entries mean one blob in each corner.
            corners.insert(int(right) + 2 * int(below));
            // In the outer quarter of the area on both axes.
            EXPECT_LT(std::abs(blob.centre.x() - (right ? size.width() : 0)), size.width() / 4);
            EXPECT_LT(std::abs(blob.centre.y() - (below ? size.height() : 0)), size.height() / 4);
            EXPECT_GT(blob.color.alpha(), 0);
            EXPECT_LT(blob.color.alpha(), 255);
        }
        EXPECT_EQ(corners.size(), 4);
    }
    // Short sides of 200 and 300 give the same radius, and so do 2000 and 4000, so the radius is
    // held between a floor and a ceiling. In between it grows with the shorter side: 300, then
    // 720, then 1000, then 2000. Swapping 1280x720 to 720x1280 changes nothing.
    const auto least = siteBlobs(300, 800), belowLeast = siteBlobs(200, 800);
    const auto usual = siteBlobs(1280, 720), turned = siteBlobs(720, 1280),
               taller = siteBlobs(1280, 1000);
    const auto most = siteBlobs(2000, 2000), aboveMost = siteBlobs(4000, 4000);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(belowLeast[i].radius, least[i].radius);
        EXPECT_DOUBLE_EQ(aboveMost[i].radius, most[i].radius);
        EXPECT_DOUBLE_EQ(turned[i].radius, usual[i].radius);
        EXPECT_LT(least[i].radius, usual[i].radius);
        EXPECT_LT(usual[i].radius, taller[i].radius);
        EXPECT_LT(taller[i].radius, most[i].radius);
    }
}

// The named icon drawn in black at twice its grid, as alpha values.
QImage drawn(const QString& name) {
    // The 48-pixel canvas is scaled by 2 so that a 24-unit icon fills it. Black ink means only the
    // alpha, which is the coverage, matters; the test also fails if drawIcon reports it drew
    // nothing.
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(2, 2);
    EXPECT_TRUE(drawIcon(painter, name, Qt::black)) << name.toStdString();
    return image;
}

// Sums the alpha of every pixel. It is zero only for an image with nothing drawn, and it grows
// with how much of the area a glyph covers, so icons can be compared by weight.
qint64 inkOf(const QImage& image) {
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += qAlpha(image.pixel(x, y));
    return ink;
}

// Gathers every name the screens ask for. That is a fixed list, each home destination's icon and
// selected icon, the photo picker's icons, and a status_ name for each of the five plan statuses.
// Each must be known and draw some ink, and an invented name must be unknown.
TEST(IconTest, EveryIconTheScreensNameIsDrawn) {
    QStringList names = {"sparkle",     "add_circle",    "folder_zip", "arrow_forward",
                         "arrow_back",  "chevron_right", "globe",      "construction",
                         "open_in_new", "image",         "verified",   "flask"};
    testing::Harness h;
    for (const QVariant& d : HomeController(*h.scope).destinations()) {
        names.append(d.toMap().value("icon").toString());
        names.append(d.toMap().value("selectedIcon").toString());
    }
    for (const PhotoChoice& choice : photoChoices(true)) names.append(choice.icon);
    for (PlanStatus s : {PlanStatus::notStarted, PlanStatus::inProgress, PlanStatus::done,
                         PlanStatus::leftWithReason, PlanStatus::skipped})
        names.append("status_" + enumName(s));
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(Icon::exists(name));
        EXPECT_GT(inkOf(drawn(name)), 0);
    }
    EXPECT_FALSE(Icon::exists("no_such_icon"));
}

// Loads the icon font from the resources at 24 pixels. Each name on the list must be known; there
// must be at least 80 names in all; and every known name must map to a code point the font has and
// must draw ink.
TEST(IconTest, EveryNameIsAGlyphTheIconFontHas) {
    QFile file(":/assets/fonts/MaterialIcons-Regular.ttf");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QRawFont font(file.readAll(), 24);
    ASSERT_TRUE(font.isValid());
    // The names the screens to come are built with, by the font's own names.
    const QStringList wanted = {"layers",
                                "more_vert",
                                "menu",
                                "delete",
                                "delete_outline",
                                "edit",
                                "edit_note",
                                "history",
                                "picture_as_pdf",
                                "print",
                                "share",
                                "ios_share",
                                "drag_indicator",
                                "table_chart",
                                "straighten",
                                "check_box",
                                "check_box_outline_blank",
                                "radio_button_checked",
                                "radio_button_unchecked",
                                "format_list_numbered",
                                "flag",
                                "add_a_photo",
                                "add_photo_alternate",
                                "add",
                                "close",
                                "expand_more",
                                "expand_less",
                                "arrow_drop_down",
                                "summarize",
                                "description",
                                "content_copy",
                                "photo_camera",
                                "check_circle",
                                "check_circle_outline",
                                "title",
                                "rule",
                                "notes",
                                "calendar_today",
                                "verified_user",
                                "new_releases",
                                "timelapse",
                                "remove_circle",
                                "redo",
                                "info_outline",
                                "error_outline",
                                "warning_amber",
                                "keyboard_arrow_up",
                                "keyboard_arrow_down",
                                "science",
                                "public",
                                "auto_awesome",
                                "save",
                                "lock",
                                "lock_open",
                                "chevron_left",
                                "search",
                                "upload_file",
                                "visibility"};
    for (const QString& name : wanted) EXPECT_TRUE(Icon::exists(name)) << name.toStdString();
    ASSERT_GE(Icon::names().size(), 80);
    for (const QString& name : Icon::names()) {
        SCOPED_TRACE(name.toStdString());
        const char32_t codepoint = iconCodepoint(name);
        EXPECT_TRUE(font.supportsCharacter(codepoint));
        EXPECT_GT(inkOf(drawn(name)), 0);
    }
}

// An outline glyph must carry between a fifth and three quarters of its filled glyph's ink. No
// pixel of it may be more than 8 alpha levels darker than the filled glyph there, so it lies
// inside the filled shape, with a little room for smoothing.
TEST(IconTest, OutlineFormsAreTracedInsideTheirFilledGlyph) {
    for (const auto& [outline, filled] :
         {std::pair{"home_outline", "home"}, std::pair{"flask_outline", "flask"}}) {
        SCOPED_TRACE(outline);
        const QImage thin = drawn(outline);
        const QImage full = drawn(filled);
        EXPECT_GT(inkOf(thin), inkOf(full) / 5);
        EXPECT_LT(inkOf(thin), inkOf(full) * 3 / 4);
        int outside = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                outside += qAlpha(thin.pixel(x, y)) > qAlpha(full.pixel(x, y)) + 8;
        EXPECT_EQ(outside, 0);
    }
}

// Lives at namespace scope because a Qt message handler is a plain function and cannot carry its
// own state.
QStringList uiWarnings;

// While installed, it keeps warnings of the kestrova.ui category and drops every other message.
void collectUiWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && QByteArray(context.category) == "kestrova.ui")
        uiWarnings.append(text);
}

// Among empty, known, repeated unknown and second unknown names, only the first sighting of each
// unknown name warns. That holds even when the second sighting comes on another Icon. Drawing an
// unknown name reports failure and leaves the image without ink.
TEST(IconTest, UnknownNameDrawsNothingAndWarnsOncePerName) {
    // Names no other test, nor an earlier run of this one, has warned about.
    const QString unique = QUuid::createUuid().toString(QUuid::Id128);
    const QString a = "no_such_icon_a_" + unique, b = "no_such_icon_b_" + unique;
    uiWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectUiWarnings);
    Icon icon;
    for (const QString& name : {QString(), QString("home"), a, QString("home"), a, b})
        icon.setName(name);
    Icon other;
    other.setName(b);
    // The previous handler is restored before the first assertion, so a failing assertion cannot
    // leave the collector in place.
    qInstallMessageHandler(previous);

    ASSERT_EQ(uiWarnings.size(), 2) << uiWarnings.join("; ").toStdString();
    EXPECT_TRUE(uiWarnings[0].contains(a));
    EXPECT_TRUE(uiWarnings[1].contains(b));
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    EXPECT_FALSE(drawIcon(painter, a, Qt::black));
    painter.end();
    EXPECT_EQ(inkOf(image), 0);
}

// The shadow image is the 40 by 40 body grown by the reach on every side. Alpha must fall from the
// centre, to halfway across the left margin, to the top-left corner. Even at the centre it must
// not exceed the ink's own alpha.
TEST(ShadowTest, WholeShadowFadesFromTheBodyOutward) {
    const QColor ink = QColor::fromRgba(0x14141A22);
    const QImage shadow = softShadow(QSize(40, 40), 12, 17.8, ink);
    const int reach = shadowReach(17.8);
    ASSERT_EQ(shadow.size(), QSize(40 + 2 * reach, 40 + 2 * reach));
    const int centre = qAlpha(shadow.pixel(shadow.width() / 2, shadow.height() / 2));
    const int edge = qAlpha(shadow.pixel(reach / 2, shadow.height() / 2));
    const int corner = qAlpha(shadow.pixel(0, 0));
    EXPECT_GT(centre, edge);
    EXPECT_GT(edge, corner);
    EXPECT_LE(centre, ink.alpha());
}

// An empty size gives the stretchable form: a square of twice the border plus one, whose middle
// pixel can be stretched to any body.
TEST(ShadowTest, NinePatchIsSquareWithItsBordersAroundOnePixel) {
    const QImage patch = softShadow(QSize(), 22, 17.8, Qt::black);
    EXPECT_EQ(patch.width(), patch.height());
    EXPECT_EQ(patch.width(), 2 * shadowBorder(22, 17.8) + 1);
}

// An 800x600 JPEG for a 100 by 100 square must come back with both sides at least 100, so it can
// cover the square. It must also be narrower than 800, so it was reduced, and keep its 4:3 shape
// within 0.02. Bytes that are no picture give a null image.
TEST(ThumbnailTest, DecodedJustLargeEnoughToCoverTheSquare) {
    const QImage thumb = decodeThumbnail(jpegOf(QSize(800, 600)), QSize(100, 100));
    EXPECT_GE(thumb.width(), 100);
    EXPECT_GE(thumb.height(), 100);
    EXPECT_LT(thumb.width(), 800);
    EXPECT_NEAR(double(thumb.width()) / thumb.height(), 800.0 / 600.0, 0.02);
    EXPECT_TRUE(decodeThumbnail("not a picture", QSize(100, 100)).isNull());
}

// An empty id and an id with no stored file both give a null image, which the screens show as the
// placeholder. A stored 640x480 picture comes back as a smaller image that is not null.
TEST(ThumbnailTest, PhotoWithoutFileOrWithAMissingFileGivesThePlaceholder) {
    testing::Harness h;
    EXPECT_TRUE(await(loadThumbnail(*h.state, "", QSize(64, 64))).isNull());
    EXPECT_TRUE(await(loadThumbnail(*h.state, "0f5e2c1a-missing", QSize(64, 64))).isNull());

    await(h.state->putPhotoFile("3b1d9f00-kept", jpegOf(QSize(640, 480))));
    const QImage shown = await(loadThumbnail(*h.state, "3b1d9f00-kept", QSize(64, 64)));
    EXPECT_FALSE(shown.isNull());
    EXPECT_LT(shown.width(), 640);
}

// The example project's report is built in memory and must have at least two pages, the first 595
// by 842 points. Rendered 600 wide, its height scales to 842 times 600 over 595, which is 849.08,
// so 849.
TEST(PdfPagesTest, AReportHeldInMemoryIsDrawnAtTheWidthShown) {
    testing::Harness h;
    Project& project = h.add(exampleProject());
    const PdfPages pages(buildReportPdf(JobSources::of(*h.state, project), project));
    ASSERT_GE(pages.count(), 2);
    EXPECT_EQ(pages.pageSize(0), QSizeF(595, 842));

    const QImage cover = pages.render(0, 600);
    ASSERT_EQ(cover.size(), QSize(600, 849));
    // A white page with text on it: mostly white, some dark pixels.
    int white = 0, dark = 0;
    // Only every second pixel on both axes is sampled, so there are width times height over 4
    // samples. More than 80 percent must be near white, and more than 200 dark.
    for (int y = 0; y < cover.height(); y += 2)
        for (int x = 0; x < cover.width(); x += 2) {
            const int grey = qGray(cover.pixel(x, y));
            white += grey > 245;
            dark += grey < 80;
        }
    EXPECT_GT(white, cover.width() * cover.height() / 4 * 8 / 10);
    EXPECT_GT(dark, 200);
    // A page index past the last gives a null image rather than an error.
    EXPECT_TRUE(pages.render(pages.count(), 600).isNull());
}

// The PDF header followed by nothing, and empty bytes, are both refused when the object is built.
TEST(PdfPagesTest, BytesThatAreNoPdfAreRefused) {
    EXPECT_THROW(PdfPages{QByteArray("%PDF-1.4 and then nothing")}, PdfError);
    EXPECT_THROW(PdfPages{QByteArray()}, PdfError);
}

}  // namespace
}  // namespace kestrova
