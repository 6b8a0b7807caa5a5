/*
 * Builds the exposure drop-down and converts between its entry indices and stored exposure values;
 * it also filters structure types by typed text. The list is index 0 "Not set", then the fixed
 * classes in order, then the caller's other values. exposureEntries, exposureValueAt and
 * exposureIndexOf agree only when all three are given the same others list.
 */
#include "screens/structure_screen/structure_fields.h"

#include "widgets/structure_types.h"

namespace kestrova {

const std::vector<ExposureClass>& exposureClasses() {
    // Built once, on the first call, and kept for the program's life, so the returned reference
    // stays valid and indices computed against it do not shift.
    static const std::vector<ExposureClass> classes = {
        {"A1", "Interior, non-residential; or inland, enclosed"},
        {"A2", "Exterior, inland (> 50 km from coast), non-industrial"},
        {"B1", "Exterior, near-coastal (1 to 50 km), or industrial"},
        {"B2", "Exterior, coastal (up to 1 km), or permanently submerged in sea water"},
        {"C1", "Tidal or splash zone, or spray zone"},
        {"C2", "Tidal or splash zone, severe"},
        {"U", "Other: set limits to suit"},
    };
    return classes;
}

QStringList exposureEntries(const QStringList& others) {
    QStringList entries{QStringLiteral("Not set")};
    for (const ExposureClass& c : exposureClasses()) entries.append(c.value + ": " + c.description);
    entries.append(others);
    return entries;
}

QString exposureValueAt(const QStringList& others, int index) {
    const auto classes = static_cast<int>(exposureClasses().size());
    // Entry 0 is "Not set", so the classes start at 1: with seven classes, index 1 gives A1, index
    // 7 gives U, and index 8 is the first of others.
    if (index >= 1 && index <= classes) return exposureClasses()[size_t(index - 1)].value;
    // index - classes - 1 is the place in others: with seven classes, index 9 gives others[1].
    if (index > classes && index - classes - 1 < others.size()) return others[index - classes - 1];
    return {};
}

int exposureIndexOf(const QStringList& others, const QString& value) {
    if (value.isEmpty()) return 0;
    const auto& classes = exposureClasses();
    for (size_t i = 0; i < classes.size(); ++i)
        if (classes[i].value == value) return int(i) + 1;
    const auto other = others.indexOf(value);
    // A value found nowhere falls back to 0, the same entry as the empty value.
    return other < 0 ? 0 : int(classes.size()) + 1 + int(other);
}

bool isOfferedExposure(const QString& value) {
    if (value.isEmpty()) return true;
    for (const ExposureClass& c : exposureClasses())
        if (c.value == value) return true;
    return false;
}

QStringList typeSuggestions(const QString& typed) {
    const QString wanted = typed.toLower();
    QStringList found;
    // Case is ignored on both sides, and matches keep structureTypes' order.
    for (const QString& type : structureTypes())
        if (type.toLower().contains(wanted)) found.append(type);
    return found;
}

}  // namespace kestrova
