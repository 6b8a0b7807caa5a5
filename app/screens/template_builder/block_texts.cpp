/*
 * Shared text helpers for the block editor and its dialogs: splitting typed lists into trimmed
 * pieces, spotting a repeated piece, formatting limits and minimums, reading typed numbers, and
 * naming cell kinds, bands, columns and series calculations. Both list splitters drop empty
 * pieces, so stray separators and blank lines never become options.
 */
#include "screens/template_builder/block_texts.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "calc/format.h"

namespace kestrova::blockTexts {
namespace {

QStringList trimmedPieces(const QStringList& pieces) {
    QStringList kept;
    for (const QString& piece : pieces)
        if (const QString trimmed = piece.trimmed(); !trimmed.isEmpty()) kept.append(trimmed);
    return kept;
}

}  // namespace

QStringList lines(const QString& text) {
    // Splits at commas as well as CR, LF and the Unicode line and paragraph separators, so "a, b"
    // followed by a new line and "c" gives a, b and c.
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n,\\x{2028}\\x{2029}]"));
    return trimmedPieces(text.split(breaks));
}

QStringList commaPieces(const QString& text) {
    return trimmedPieces(text.split(u','));
}

std::optional<QString> firstRepeat(const QStringList& pieces) {
    QSet<QString> seen;
    for (const QString& piece : pieces) {
        // Pieces compare exactly, case included, so "Minor" and "minor" both stay; the splitters
        // hand in pieces already trimmed.
        if (seen.contains(piece)) return piece;
        seen.insert(piece);
    }
    return std::nullopt;
}

QString repeatedOptionText(const QStringList& options) {
    const std::optional<QString> repeat = firstRepeat(options);
    return repeat ? QStringLiteral("\"%1\" is already in the list.").arg(*repeat) : QString();
}

QString limitText(std::optional<double> limit) {
    return limit ? fmt(limit, 4) : QString();
}

QString minimumText(double minimum) {
    return fmt(minimum, 3);
}

std::optional<double> readNumber(const QString& text) {
    return parseNumber(text.toStdString());
}

std::optional<int> readWholeNumber(const QString& text) {
    bool ok = false;
    // Surrounding spaces are ignored, but anything else that is not a plain integer, such as
    // "12.5", gives none.
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString cellKindName(CellKind kind) {
    switch (kind) {
        case CellKind::text:
            return QStringLiteral("Text");
        case CellKind::number:
            return QStringLiteral("Number");
        case CellKind::yesNoNa:
            return QStringLiteral("Y / N / N/A");
        case CellKind::choice:
            return QStringLiteral("Pick one");
        case CellKind::check:
            return QStringLiteral("Tick box");
    }
    return {};
}

QString bandSubtitle(const Band& band) {
    if (!band.upTo) return QStringLiteral("Everything above");
    QString text = QStringLiteral("Below ") + limitText(band.upTo);
    if (band.flag) text += QStringLiteral(" · flagged");
    return text;
}

QString columnSubtitle(const ColumnDef& column) {
    QStringList parts{cellKindName(column.kind)};
    if (!column.unit.isEmpty()) parts.append(column.unit);
    if (!column.options.isEmpty()) parts.append(column.options.join(QStringLiteral(" / ")));
    return parts.join(QStringLiteral(" · "));
}

QString calcName(SeriesCalc calc) {
    switch (calc) {
        case SeriesCalc::mean:
            return QStringLiteral("Average");
        case SeriesCalc::median:
            return QStringLiteral("Median");
        case SeriesCalc::astmC805:
            return QStringLiteral("Average, dropping readings > 6 from the mean (ASTM C805)");
    }
    return {};
}

void sortBands(std::vector<Band>& bands) {
    std::stable_sort(bands.begin(), bands.end(), [](const Band& a, const Band& b) {
        // A band with a limit comes before one without, and smaller limits first: {none, 0.5, 0.2}
        // becomes {0.2, 0.5, none}. The stable sort keeps bands with equal limits, and several
        // bands without one, in their given order.
        return a.upTo && (!b.upTo || *a.upTo < *b.upTo);
    });
}

}  // namespace kestrova::blockTexts
