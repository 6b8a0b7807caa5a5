/*
 * Builds the texts shown under a template block's number and series inputs. numberFieldLine first
 * tries numberMessage on the parsed number and falls back to numberHints. seriesView reduces the
 * readings with reduceSeries by the block's calc, marks the readings the rule dropped and labels
 * the result by that calc. readingsInText and seriesFieldLabel feed the series input's typing.
 */
#include "screens/record_form/input_texts.h"

#include <QRegularExpression>
#include <algorithm>

#include "calc/format.h"
#include "calc/results.h"
#include "calc/series.h"

namespace kestrova {

QString toneName(FieldLine::Tone tone) {
    switch (tone) {
        case FieldLine::Tone::ok:
            return QStringLiteral("ok");
        case FieldLine::Tone::flag:
            return QStringLiteral("flag");
        case FieldLine::Tone::hint:
            return QStringLiteral("hint");
        case FieldLine::Tone::none:
            break;
    }
    // Tone::none gives an empty name.
    return {};
}

QString numberStartText(const Json* stored) {
    if (!stored) return {};
    const std::optional<double> x = numberValue(*stored);
    // A stored value that numberValue does not read as a number also gives empty text.
    return x ? fmt(x, 3) : QString();
}

namespace {

std::optional<FieldLine> numberMessage(const Block& block, const QString& exposure, double x) {
    const QString unit = block.unit;
    // When the exposure class has a minimum, it alone decides: flagAbove, flagBelow and the bands
    // are never looked at. With min 30 and x 28 the line is "Below 30 … for exposure …", flagged.
    if (const std::optional<double> min = block.minimumFor(exposure)) {
        // A value equal to the minimum counts as OK.
        if (x >= *min)
            return FieldLine{
                QStringLiteral("OK for exposure %1 (min %2 %3)").arg(exposure, fmt(min), unit),
                FieldLine::Tone::ok};
        return FieldLine{
            QStringLiteral("Below %1 %2 for exposure %3").arg(fmt(min), unit, exposure),
            FieldLine::Tone::flag};
    }
    if (block.flagAbove && x > *block.flagAbove)
        return FieldLine{QStringLiteral("Above limit %1 %2").arg(fmt(block.flagAbove), unit),
                         FieldLine::Tone::flag};
    if (block.flagBelow && x < *block.flagBelow)
        return FieldLine{QStringLiteral("Below limit %1 %2").arg(fmt(block.flagBelow), unit),
                         FieldLine::Tone::flag};
    // Reached only with no exposure minimum and no limit crossed; a band marked flag turns the
    // line red.
    if (const Band* band = bandFor(block, x))
        return FieldLine{band->label, band->flag ? FieldLine::Tone::flag : FieldLine::Tone::ok};
    return std::nullopt;
}

QString numberHints(const Block& block, const QString& exposure) {
    QStringList hints;
    if (!block.help.isEmpty()) hints.append(block.help);
    // With no minimum for this class but minima for other classes, the hint asks for the
    // structure's exposure class instead.
    if (const std::optional<double> min = block.minimumFor(exposure))
        hints.append(
            QStringLiteral("minimum %1 %2 for exposure %3").arg(fmt(min), block.unit, exposure));
    else if (!block.minByExposure.empty())
        hints.append(QStringLiteral("set the exposure class on the structure to check this"));
    if (block.flagBelow) hints.append(QStringLiteral("flag below ") + fmt(block.flagBelow));
    if (block.flagAbove) hints.append(QStringLiteral("flag above ") + fmt(block.flagAbove));
    if (!block.bands.empty()) {
        QStringList labels;
        for (const Band& band : block.bands) labels.append(band.label);
        hints.append(labels.join(QStringLiteral(" · ")));
    }
    return hints.join(QStringLiteral(" · "));
}

}  // namespace

FieldLine numberFieldLine(const Block& block, const QString& exposure, const QString& text) {
    // Text that doesn't parse, or a number with no message (no minimum, no limit crossed, no
    // band), falls through to the hints.
    if (const std::optional<double> x = parseNumber(text.toStdString()))
        if (std::optional<FieldLine> message = numberMessage(block, exposure, *x)) return *message;
    QString hints = numberHints(block, exposure);
    // No help and no rules: an empty line with Tone::none, so nothing shows.
    if (hints.isEmpty()) return {};
    return {std::move(hints), FieldLine::Tone::hint};
}

std::vector<double> readingsInText(const QString& text) {
    // Runs of blanks, commas and semicolons split the text, so "41, 39;52" gives 41, 39, 52; parts
    // that parseNumber rejects are skipped.
    static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
    std::vector<double> readings;
    for (const QString& part : text.split(separators))
        if (const std::optional<double> x = parseNumber(part.toStdString())) readings.push_back(*x);
    return readings;
}

QString seriesFieldLabel(const Block& block, int readings) {
    // With readingsCount 10 and 4 entered the label is "Reading 5 of 10"; at 10 or more, or with
    // no count, "Add reading".
    if (!block.readingsCount || readings >= *block.readingsCount)
        return QStringLiteral("Add reading");
    return QStringLiteral("Reading %1 of %2").arg(readings + 1).arg(*block.readingsCount);
}

SeriesView seriesView(const Block& block, const std::vector<double>& readings) {
    const SeriesResult reduced = reduceSeries(readings, block.calc);
    SeriesView view;
    view.chips.reserve(readings.size());
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const double x = readings[i];
        // Matching is by value, so with readings 52, 40, 52 and one 52 dropped, both 52 chips are
        // marked.
        const bool dropped =
            std::find(reduced.dropped.begin(), reduced.dropped.end(), x) != reduced.dropped.end();
        view.chips.push_back({QStringLiteral("%1: %2").arg(i + 1).arg(fmt(x, 1)), dropped});
    }
    view.count = QString::number(readings.size());
    if (block.readingsCount)
        view.count += QStringLiteral(" of ") + QString::number(*block.readingsCount);
    view.count += QStringLiteral(" readings");
    if (!reduced.dropped.empty()) {
        QStringList dropped;
        for (const double x : reduced.dropped) dropped.append(fmt(x, 1));
        view.count += QStringLiteral(" · dropped ") + dropped.join(QStringLiteral(", "));
    }
    // Any calc other than median is labelled "Average".
    view.value = (block.calc == SeriesCalc::median ? QStringLiteral("Median: ")
                                                   : QStringLiteral("Average: ")) +
                 fmt(reduced.value, 1) + QStringLiteral(" ") + block.unit;
    // With no reduced value, flagged stays false.
    if (reduced.value)
        view.flagged = (block.flagAbove && *reduced.value > *block.flagAbove) ||
                       (block.flagBelow && *reduced.value < *block.flagBelow);
    return view;
}

}  // namespace kestrova
