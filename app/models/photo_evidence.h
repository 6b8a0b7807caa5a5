#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "models/datetime.h"
#include "models/project.h"

namespace kestrova {

// What a photo file says of itself when it is added: the fingerprint of its bytes and, when
// its EXIF data holds one, when it was taken.
struct PhotoEvidence {
    // SHA-256 of the bytes, lowercase hexadecimal.
    QString sha256;
    std::optional<DateTime> capturedAt;

    bool operator==(const PhotoEvidence&) const = default;
};

// The SHA-256 of the bytes in lowercase hexadecimal (64 digits).
QString sha256Hex(const QByteArray& bytes);

// When the picture was taken, from its EXIF data: DateTimeOriginal, else DateTime, each with
// its offset from UTC when the data gives one (OffsetTimeOriginal, OffsetTime), which makes it
// a UTC time; a local time otherwise. None when there is no EXIF data, no such date, or it
// does not read as a date-time (damaged data included). Never fails.
std::optional<DateTime> exifCaptureTime(const QByteArray& bytes);

// Both of the above; reads the whole of the bytes once, so run it away from the UI thread.
PhotoEvidence photoEvidence(const QByteArray& bytes);

// Whether the photo holds its fingerprint (set when added, or the first time it was read for
// an export or a report).
inline bool hasFingerprint(const Photo& photo) {
    return !photo.sha256.isEmpty();
}

// Sets the photo's fingerprint and capture time.
void setEvidence(Photo& photo, const PhotoEvidence& evidence);

}  // namespace kestrova
