#pragma once

#include <QString>

namespace kestrova {

// A fresh version 4 UUID: 36 characters, lowercase hexadecimal in groups of 8-4-4-4-12.
QString newId();
// The first 8 hexadecimal digits of a fresh newId.
QString shortId();

}  // namespace kestrova
