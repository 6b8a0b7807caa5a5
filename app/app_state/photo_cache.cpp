/*
 * Keeps photo bytes in a hash by file id, next to a recency list of ids with the most recent
 * first. Each entry holds its list iterator, so a hit moves its id to the front in constant time
 * and eviction drops ids from the back until the total fits the budget. A separate set of missing
 * ids answers lookups with empty bytes, and storing or removing an id takes it out of that set.
 */
#include "app_state/photo_cache.h"

namespace kestrova {

std::optional<QByteArray> PhotoCache::find(const QString& fileId) {
    if (missing_.contains(fileId)) return QByteArray();
    auto it = entries_.find(fileId);
    if (it == entries_.end()) return std::nullopt;
    // splice relinks the existing node instead of copying it, so the iterator kept in the entry
    // stays valid.
    recency_.splice(recency_.begin(), recency_, it->use);
    return it->bytes;
}

void PhotoCache::put(const QString& fileId, const QByteArray& bytes) {
    missing_.remove(fileId);
    remove(fileId);
    // The old entry is already gone at this point, so an oversized photo leaves nothing cached and
    // find then gives none.
    if (bytes.size() > budget_) return;  // would push out everything else
    recency_.push_front(fileId);
    entries_.insert(fileId, Entry{bytes, recency_.begin()});
    total_ += bytes.size();
    evict();
}

void PhotoCache::markMissing(const QString& fileId) {
    remove(fileId);
    missing_.insert(fileId);
}

void PhotoCache::remove(const QString& fileId) {
    missing_.remove(fileId);
    auto it = entries_.find(fileId);
    if (it == entries_.end()) return;
    total_ -= it->bytes.size();
    recency_.erase(it->use);
    entries_.erase(it);
}

void PhotoCache::evict() {
    while (total_ > budget_ && !recency_.empty()) {
        // The back of the list is the least recently used id, and every id in the list has an
        // entry.
        const QString oldest = recency_.back();
        auto it = entries_.find(oldest);
        total_ -= it->bytes.size();
        entries_.erase(it);
        recency_.pop_back();
    }
}

}  // namespace kestrova
