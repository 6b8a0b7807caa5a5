/*
 * Picks out the structure's general photos and gives each a key that is unique within that
 * selection. generalPhotoItems and generalPhotoByKey both rebuild the selection and keys in stored
 * order, so a key finds the same photo only while that order holds.
 */
#include "screens/structure_screen/structure_photos.h"

#include <QSet>

namespace kestrova {
namespace {

// The keys of the photos, in order: ids, made unique by the place where needed.
QStringList photoKeys(const std::vector<Photo*>& photos) {
    QSet<QString> used;
    QStringList keys;
    for (size_t i = 0; i < photos.size(); ++i) {
        QString key = photos[i]->id;
        // An empty or repeated id gets a newline and its place added: ids a, a become keys a and
        // a, newline, 1.
        if (key.isEmpty() || used.contains(key)) key += QLatin1Char('\n') + QString::number(i);
        used.insert(key);
        keys.append(key);
    }
    return keys;
}

}  // namespace

std::vector<Photo*> generalPhotos(Structure& structure) {
    std::vector<Photo*> photos;
    for (Photo& photo : structure.photos)
        if (!photo.recordId || photo.recordId->isEmpty()) photos.push_back(&photo);
    return photos;
}

std::vector<StructurePhotoItem> generalPhotoItems(Structure& structure) {
    const std::vector<Photo*> photos = generalPhotos(structure);
    const QStringList keys = photoKeys(photos);
    std::vector<StructurePhotoItem> items;
    items.reserve(photos.size());
    for (size_t i = 0; i < photos.size(); ++i) {
        const Photo& photo = *photos[i];
        // The fallback caption counts from 1 among general photos only: the third general photo
        // without a caption is named Photo 3.
        items.push_back(
            {keys[qsizetype(i)], photo.fileId.value_or(QString()),
             photo.caption.isEmpty() ? "Photo " + QString::number(i + 1) : photo.caption});
    }
    return items;
}

Photo* generalPhotoByKey(Structure& structure, const QString& key) {
    const std::vector<Photo*> photos = generalPhotos(structure);
    const auto at = photoKeys(photos).indexOf(key);
    return at < 0 ? nullptr : photos[size_t(at)];
}

}  // namespace kestrova
