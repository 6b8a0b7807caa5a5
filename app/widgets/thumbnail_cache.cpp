/*
 * Keeps decoded pictures in a QCache costed by their pixel bytes and indexes photo markup by file
 * id. of() attaches one cache to an AppState as its child, and each change of that state only
 * marks the index stale; the next markupOf rebuilds it.
 */
#include "widgets/thumbnail_cache.h"

#include <QSet>

#include "app_state/app_state.h"

namespace kestrova {

ThumbnailCache::ThumbnailCache(qsizetype budgetBytes, QObject* parent)
    : QObject(parent), images_(budgetBytes) {}

ThumbnailCache& ThumbnailCache::of(AppState& state) {
    // A cache made earlier is a direct child of the state, which owns it.
    if (auto* cache = state.findChild<ThumbnailCache*>(QString(), Qt::FindDirectChildrenOnly))
        return *cache;
    auto* cache = new ThumbnailCache(kDefaultBudget, &state);
    cache->state_ = &state;
    connect(&state, &AppState::changed, cache, [cache] { cache->markupStale_ = true; });
    return *cache;
}

std::vector<MarkupShape> ThumbnailCache::markupOf(const QString& fileId) {
    if (!state_ || fileId.isEmpty()) return {};
    if (markupStale_) indexMarkup();
    return markup_.value(fileId);
}

void ThumbnailCache::indexMarkup() {
    markup_.clear();
    markupStale_ = false;
    QSet<QString> seen;
    for (const Project& project : state_->projects())
        for (const Structure* structure : project.structures())
            for (const Photo& photo : structure->photos) {
                // Photos with no file are skipped; a file shown by several photos keeps the first
                // photo's markup, even when that has none.
                if (!photo.fileId || seen.contains(*photo.fileId)) continue;
                seen.insert(*photo.fileId);
                std::vector<MarkupShape> shapes = drawableShapes(photo.markup);
                if (!shapes.empty()) markup_.insert(*photo.fileId, std::move(shapes));
            }
}

QString ThumbnailCache::keyOf(const QString& fileId, QSize size, bool fit) {
    // For example, "abc" at 120x90 with fit gives "abc@120x90/fit".
    return fileId + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') +
           QString::number(size.height()) + (fit ? QStringLiteral("/fit") : QString());
}

QImage ThumbnailCache::find(const QString& key) {
    const QImage* image = images_.object(key);
    return image ? *image : QImage();
}

void ThumbnailCache::put(const QString& key, const QImage& image) {
    if (image.isNull()) return;
    // The cache owns the copy; QCache drops at once an image costing more than the whole budget.
    images_.insert(key, new QImage(image), image.sizeInBytes());
}

}  // namespace kestrova
