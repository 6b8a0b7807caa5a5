#pragma once

#include <QString>

// What the crash saver types in a burst, one character a save.
inline const QString kBurstText = QStringLiteral(
    "Crack 0.45 mm wide along the north face, 300 mm long, running from the anchor bolt "
    "pocket to the base; no rust staining; grout intact under the base plate. Checked "
    "again at 11:40 after rain: no change.");
