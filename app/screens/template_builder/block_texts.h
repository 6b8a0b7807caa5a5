#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "models/test_template.h"

namespace kestrova {

// The texts the block editor and its dialogs show and read back.
namespace blockTexts {

// The exposure classification codes, in the order their fields are shown.
inline constexpr std::array<const char*, 7> kExposureCodes{"A1", "A2", "B1", "B2", "C1", "C2", "U"};

// The pieces of a text split at every line break and every comma, each trimmed, empty pieces
// dropped.
QStringList lines(const QString& text);
// The pieces of a text split at commas only, trimmed, empty pieces dropped.
QStringList commaPieces(const QString& text);
// The first piece that stands in the list a second time, or none.
std::optional<QString> firstRepeat(const QStringList& pieces);
// What an options field shows while an option is listed twice: "\"Minor\" is already in the
// list."; empty otherwise.
QString repeatedOptionText(const QStringList& options);

// A limit with 4 decimals, trailing zeros cut; empty for none.
QString limitText(std::optional<double> limit);
// An exposure minimum with 3 decimals, trailing zeros cut.
QString minimumText(double minimum);
// A decimal number typed in a field; none for an empty text or one that is not a number.
std::optional<double> readNumber(const QString& text);
// A whole number typed in a field; none otherwise.
std::optional<int> readWholeNumber(const QString& text);

// "Text", "Number", "Y / N / N/A", "Pick one", "Tick box".
QString cellKindName(CellKind kind);
// "Below 0.2 · flagged", or "Everything above" for the top band.
QString bandSubtitle(const Band& band);
// The kind's name, the unit and the options, those that apply, joined by " · ".
QString columnSubtitle(const ColumnDef& column);
// "Average", "Median", "Average, dropping readings > 6 from the mean (ASTM C805)".
QString calcName(SeriesCalc calc);

// Orders bands by their limit, smallest first; a band without a limit counts as larger than
// every number.
void sortBands(std::vector<Band>& bands);

}  // namespace blockTexts
}  // namespace kestrova
