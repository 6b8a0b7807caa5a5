#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <list>
#include <optional>

namespace kestrova {

// Photo bytes read or written in this run, by file id. Bounded by total bytes: the least
// recently used photos leave first. Files found missing are remembered separately and not
// looked for again until bytes are stored under their id or they are removed (the state does
// that when the file arrives).
class PhotoCache {
  public:
    static constexpr qsizetype kDefaultBudget = 256 * 1024 * 1024;

    explicit PhotoCache(qsizetype budgetBytes = kDefaultBudget) : budget_(budgetBytes) {}

    // The cached bytes (empty for a known missing file), or none when not cached.
    std::optional<QByteArray> find(const QString& fileId);
    void put(const QString& fileId, const QByteArray& bytes);
    void markMissing(const QString& fileId);
    // The file ids known missing.
    QStringList missingIds() const { return QStringList(missing_.begin(), missing_.end()); }
    void remove(const QString& fileId);

    qsizetype totalBytes() const { return total_; }
    qsizetype budget() const { return budget_; }

  private:
    struct Entry {
        QByteArray bytes;
        std::list<QString>::iterator use;
    };
    void evict();

    qsizetype budget_;
    qsizetype total_ = 0;
    QHash<QString, Entry> entries_;
    std::list<QString> recency_;  // most recent first
    QSet<QString> missing_;
};

}  // namespace kestrova
