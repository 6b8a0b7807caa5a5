/*
 * Exposes a gadget type's properties as roles, property i as role Qt::UserRole + i under the
 * property's name; data reads that property from whatever row the subclass's rowAt gives.
 */
#include "widgets/row_model.h"

#include <QMetaProperty>

namespace kestrova {

RowModel::RowModel(const QMetaObject& rowType, QObject* parent)
    : QAbstractListModel(parent), rowType_(rowType) {}

int RowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : size();
}

QVariant RowModel::data(const QModelIndex& index, int role) const {
    // Roles below UserRole or past the last property, and rows past the end, give an empty
    // QVariant.
    const int property = role - Qt::UserRole;
    if (!index.isValid() || index.row() >= size() || property < 0 ||
        property >= rowType_.propertyCount())
        return {};
    return rowType_.property(property).readOnGadget(rowAt(index.row()));
}

QHash<int, QByteArray> RowModel::roleNames() const {
    QHash<int, QByteArray> names;
    for (int i = 0; i < rowType_.propertyCount(); ++i)
        names.insert(Qt::UserRole + i, rowType_.property(i).name());
    return names;
}

QList<int> RowModel::changedRoles(const void* before, const void* after) const {
    QList<int> roles;
    for (int i = 0; i < rowType_.propertyCount(); ++i) {
        const QMetaProperty property = rowType_.property(i);
        // Compared as QVariants, so a role is reported only when the value read from it differs.
        if (property.readOnGadget(before) != property.readOnGadget(after))
            roles.append(Qt::UserRole + i);
    }
    return roles;
}

}  // namespace kestrova
