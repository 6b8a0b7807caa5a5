#include "models/photo_evidence.h"

#include <libexif/exif-data.h>

#include <QCryptographicHash>
#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace kestrova {
namespace {

struct ExifDataUnref {
    void operator()(ExifData* data) const { exif_data_unref(data); }
};

// An ASCII entry's text, without its closing zero and surrounding blanks; empty when the
// entry is missing or of another format.
QString asciiEntry(ExifData* data, ExifIfd ifd, ExifTag tag) {
    ExifEntry* entry = exif_content_get_entry(data->ifd[ifd], tag);
    if (!entry || entry->format != EXIF_FORMAT_ASCII || !entry->data || entry->size == 0) return {};
    const auto* chars = reinterpret_cast<const char*>(entry->data);
    const auto length = static_cast<qsizetype>(::strnlen(chars, entry->size));
    return QString::fromLatin1(chars, length).trimmed();
}

// "YYYY:MM:DD HH:MM:SS" and an offset "+HH:MM" (or none) as a date-time; none when either
// does not read.
std::optional<DateTime> exifDateTime(const QString& stamp, const QString& offset) {
    // The colons of the date are the only ones EXIF puts where ISO 8601 puts hyphens.
    if (stamp.size() != 19 || stamp[4] != u':' || stamp[7] != u':' || stamp[10] != u' ')
        return std::nullopt;
    QString iso = stamp;
    iso[4] = u'-';
    iso[7] = u'-';
    iso[10] = u'T';
    const bool hasOffset =
        offset.size() == 6 && (offset[0] == u'+' || offset[0] == u'-') && offset[3] == u':';
    if (hasOffset) iso += offset;
    std::optional<DateTime> parsed = DateTime::parse(iso);
    // An offset that does not read leaves the time as the camera's clock showed it.
    if (!parsed && hasOffset) parsed = DateTime::parse(iso.left(19));
    return parsed;
}

}  // namespace

QString sha256Hex(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

std::optional<DateTime> exifCaptureTime(const QByteArray& bytes) {
    if (bytes.isEmpty()) return std::nullopt;
    std::unique_ptr<ExifData, ExifDataUnref> data(exif_data_new());
    if (!data) return std::nullopt;
    // Following the standard would add the entries it asks for that are missing, a date-time
    // of now among them: read what the file holds and nothing else.
    exif_data_unset_option(data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    const auto size = static_cast<unsigned int>(
        std::min<qsizetype>(bytes.size(), static_cast<qsizetype>(UINT_MAX)));
    exif_data_load_data(data.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                        size);

    const QString original = asciiEntry(data.get(), EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL);
    if (auto taken = exifDateTime(
            original, asciiEntry(data.get(), EXIF_IFD_EXIF, EXIF_TAG_OFFSET_TIME_ORIGINAL)))
        return taken;
    return exifDateTime(asciiEntry(data.get(), EXIF_IFD_0, EXIF_TAG_DATE_TIME),
                        asciiEntry(data.get(), EXIF_IFD_EXIF, EXIF_TAG_OFFSET_TIME));
}

PhotoEvidence photoEvidence(const QByteArray& bytes) {
    return {sha256Hex(bytes), exifCaptureTime(bytes)};
}

void setEvidence(Photo& photo, const PhotoEvidence& evidence) {
    photo.sha256 = evidence.sha256;
    photo.capturedAt = evidence.capturedAt;
}

}  // namespace kestrova
