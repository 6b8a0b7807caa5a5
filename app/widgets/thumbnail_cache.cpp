#include "widgets/thumbnail_cache.h"

#include "app_state/app_state.h"

namespace kestrova {

ThumbnailCache::ThumbnailCache(qsizetype budgetBytes, QObject* parent)
    : QObject(parent), images_(budgetBytes) {}

ThumbnailCache& ThumbnailCache::of(AppState& state) {
    if (auto* cache = state.findChild<ThumbnailCache*>(QString(), Qt::FindDirectChildrenOnly))
        return *cache;
    return *new ThumbnailCache(kDefaultBudget, &state);
}

QString ThumbnailCache::keyOf(const QString& fileId, QSize size, bool fit) {
    return fileId + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') +
           QString::number(size.height()) + (fit ? QStringLiteral("/fit") : QString());
}

QImage ThumbnailCache::find(const QString& key) {
    const QImage* image = images_.object(key);
    return image ? *image : QImage();
}

void ThumbnailCache::put(const QString& key, const QImage& image) {
    if (image.isNull()) return;
    images_.insert(key, new QImage(image), image.sizeInBytes());
}

}  // namespace kestrova
