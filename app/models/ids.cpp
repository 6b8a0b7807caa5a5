/*
 * Makes random UUIDs as lowercase brace-free text, and their eight-character prefix.
 */
#include "models/ids.h"

#include <QUuid>

namespace kestrova {

QString newId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

QString shortId() {
    return newId().left(8);
}

}  // namespace kestrova
