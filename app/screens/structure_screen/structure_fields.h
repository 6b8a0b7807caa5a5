#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace kestrova {

// An exposure classification offered for a structure: its value and what it stands for.
struct ExposureClass {
    QString value;
    QString description;
};

// The classes offered, in order. The empty value means that no class is set.
const std::vector<ExposureClass>& exposureClasses();

// The entries of the exposure drop-down: "Not set", one entry per class ("B1: Exterior, ..."),
// then each of `others` (values read from a document that are not classes), as they are.
QStringList exposureEntries(const QStringList& others);
// The exposure value of an entry of that list; the empty text for "Not set" or an index out
// of range.
QString exposureValueAt(const QStringList& others, int index);
// The entry of that list showing the value; 0 ("Not set") for the empty value.
int exposureIndexOf(const QStringList& others, const QString& value);
// Whether the value is the empty text or one of the classes.
bool isOfferedExposure(const QString& value);

// The structure types whose lower-case form contains the typed text in lower case; all of
// them for an empty text.
QStringList typeSuggestions(const QString& typed);

}  // namespace kestrova
