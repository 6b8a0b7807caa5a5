#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

namespace kestrova {

class AppState;

// Pictures decoded for display, so that a photo shown again is not read and decoded again.
// One per application state, for the run; bounded by the bytes of its pixels, the least
// recently used leaving first. Only pictures are kept, never the lack of one (a missing file
// may turn up later). Used on the state's thread.
class ThumbnailCache : public QObject {
    Q_OBJECT

  public:
    static constexpr qsizetype kDefaultBudget = 48 * 1024 * 1024;

    explicit ThumbnailCache(qsizetype budgetBytes = kDefaultBudget, QObject* parent = nullptr);

    // The state's cache, made when first asked for.
    static ThumbnailCache& of(AppState& state);

    // The key of a file's picture decoded for `size` (covering it, or fitting in it).
    static QString keyOf(const QString& fileId, QSize size, bool fit);

    // The picture, or a null image when it is not kept.
    QImage find(const QString& key);
    void put(const QString& key, const QImage& image);

    qsizetype totalBytes() const { return images_.totalCost(); }
    qsizetype budget() const { return images_.maxCost(); }

  private:
    QCache<QString, QImage> images_;
};

}  // namespace kestrova
