#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "models/project.h"

namespace kestrova {

// One general photo of the structure (a photo tied to no record), as its thumbnail shows it.
struct StructurePhotoItem {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString fileId MEMBER fileId)
    Q_PROPERTY(QString caption MEMBER caption)

  public:
    // The photo's id; with its place after it when the id is empty or not unique.
    QString key;
    // Empty when the photo has no file.
    QString fileId;
    // The caption, or "Photo N" when it has none: how the thumbnail is named.
    QString caption;

    bool operator==(const StructurePhotoItem&) const = default;
};

// The structure's photos whose record id is empty, in stored order.
std::vector<Photo*> generalPhotos(Structure& structure);
std::vector<StructurePhotoItem> generalPhotoItems(Structure& structure);
// The general photo an item stands for, or null.
Photo* generalPhotoByKey(Structure& structure, const QString& key);

}  // namespace kestrova
