#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <vector>

#include "models/photo_markup.h"

namespace kestrova {

class AppState;

// Pictures decoded for display, so that a photo shown again is not read and decoded again.
// One per application state, for the run; bounded by the bytes of its pixels, the least
// recently used leaving first. Only pictures are kept, never the lack of one (a missing file
// may turn up later). It also finds the markup drawn over each file's picture. Used on the
// state's thread.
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

    // The shapes drawn over the file's picture: the markup of the first photo of the state that
    // shows the file (a conflict copy shares its job's files). Looked up again after the state
    // changes.
    std::vector<MarkupShape> markupOf(const QString& fileId);

    qsizetype totalBytes() const { return images_.totalCost(); }
    qsizetype budget() const { return images_.maxCost(); }

  private:
    void indexMarkup();

    QCache<QString, QImage> images_;
    AppState* state_ = nullptr;
    // The drawable markup by file id, of the files that have some; stale after a change.
    QHash<QString, std::vector<MarkupShape>> markup_;
    bool markupStale_ = true;
};

}  // namespace kestrova
