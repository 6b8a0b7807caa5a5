#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QHash>
#include <QMetaObject>
#include <QSet>
#include <QString>
#include <utility>
#include <vector>

namespace kestrova {

// A list model of rows of one gadget type: its roles are the gadget's properties, by name. A
// screen hands it the rows it should show; the model works out, by each row's key, which rows
// were inserted, removed, moved or changed, and tells the view just that. A view never loses
// its delegates (nor the text being typed in one) when the list is shown again.
class RowModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a controller")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

  public:
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

  signals:
    void countChanged();

  protected:
    RowModel(const QMetaObject& rowType, QObject* parent);

    virtual int size() const = 0;
    virtual const void* rowAt(int row) const = 0;
    // The roles whose values differ between two rows of the gadget type.
    QList<int> changedRoles(const void* before, const void* after) const;

    const QMetaObject& rowType_;
};

// The rows of a screen's list. Row is a Q_GADGET with a QString property `key` that tells rows
// apart, an operator==, and its other properties as the roles.
//
// Keys are unique among the rows held. A key that repeats in the rows to show (an option typed
// twice) is kept by its first row; each later one gets a key of its own, the key followed by
// "#2", "#3", … (the first such text no row of the list has), so that every row is shown and
// the rows keep their places.
template <typename Row>
class KeyedRows : public RowModel {
  public:
    explicit KeyedRows(QObject* parent = nullptr) : RowModel(Row::staticMetaObject, parent) {}

    const std::vector<Row>& rows() const { return rows_; }

    // Shows these rows: removes the rows whose key is gone, moves and inserts rows into the new
    // order, and reports changed rows in place with the roles that changed.
    void show(std::vector<Row> next) {
        const int before = size();
        makeKeysUnique(next);
        removeGone(next);
        for (int i = 0; i < static_cast<int>(next.size()); ++i) {
            Row& wanted = next[static_cast<size_t>(i)];
            const int at = find(wanted.key, i);
            if (at < 0) {
                beginInsertRows({}, i, i);
                rows_.insert(rows_.begin() + i, std::move(wanted));
                endInsertRows();
                continue;
            }
            if (at != i) {
                beginMoveRows({}, at, at, {}, i);
                Row moved = std::move(rows_[static_cast<size_t>(at)]);
                rows_.erase(rows_.begin() + at);
                rows_.insert(rows_.begin() + i, std::move(moved));
                endMoveRows();
            }
            Row& held = rows_[static_cast<size_t>(i)];
            if (held == wanted) continue;
            const QList<int> roles = changedRoles(&held, &wanted);
            held = std::move(wanted);
            emit dataChanged(index(i), index(i), roles);
        }
        // With unique keys every row held is placed above; nothing may stay past the end.
        const int wanted = static_cast<int>(next.size());
        if (size() > wanted) {
            beginRemoveRows({}, wanted, size() - 1);
            rows_.erase(rows_.begin() + wanted, rows_.end());
            endRemoveRows();
        }
        if (size() != before) emit countChanged();
    }

  protected:
    int size() const override { return static_cast<int>(rows_.size()); }
    const void* rowAt(int row) const override { return &rows_[static_cast<size_t>(row)]; }

  private:
    static void makeKeysUnique(std::vector<Row>& next) {
        QSet<QString> given;
        given.reserve(static_cast<qsizetype>(next.size()));
        bool repeats = false;
        for (const Row& row : next) {
            if (given.contains(row.key)) repeats = true;
            given.insert(row.key);
        }
        if (!repeats) return;
        QSet<QString> used;
        used.reserve(static_cast<qsizetype>(next.size()));
        for (Row& row : next) {
            if (used.contains(row.key)) {
                // Not a key the list gives another row, nor one given out before.
                QString derived;
                for (int n = 2;; ++n) {
                    derived = row.key + QStringLiteral("#") + QString::number(n);
                    if (!given.contains(derived) && !used.contains(derived)) break;
                }
                row.key = derived;
            }
            used.insert(row.key);
        }
    }
    int find(const QString& key, int from) const {
        for (int i = from; i < size(); ++i)
            if (rows_[static_cast<size_t>(i)].key == key) return i;
        return -1;
    }
    void removeGone(const std::vector<Row>& next) {
        QSet<QString> kept;
        kept.reserve(static_cast<qsizetype>(next.size()));
        for (const Row& row : next) kept.insert(row.key);
        for (int i = size() - 1; i >= 0; --i) {
            if (kept.contains(rows_[static_cast<size_t>(i)].key)) continue;
            beginRemoveRows({}, i, i);
            rows_.erase(rows_.begin() + i);
            endRemoveRows();
        }
    }

    std::vector<Row> rows_;
};

}  // namespace kestrova
