#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QString>
#include <vector>

#include "models/test_template.h"

namespace kestrova {

// One row of the tests page.
struct TemplateRow {
    QString templateId;
    QString name;
    QString subtitle;
    bool builtIn = false;
    bool operator==(const TemplateRow&) const = default;
};

// "7 items · repeatable · version 2 · your test": items are the blocks that are neither
// headers nor instructions.
QString templateSubtitle(const TestTemplate& tmpl);
TemplateRow templateRow(const TestTemplate& tmpl);

// The rows of the tests page, in the order of the state's template list.
class TemplateRowModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

  public:
    enum Role { TemplateIdRole = Qt::UserRole + 1, NameRole, SubtitleRole, BuiltInRole };

    explicit TemplateRowModel(QObject* parent = nullptr);

    int count() const { return static_cast<int>(rows_.size()); }
    const std::vector<TemplateRow>& rows() const { return rows_; }
    void show(const std::vector<const TestTemplate*>& templates);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

  signals:
    void countChanged();

  private:
    std::vector<TemplateRow> rows_;
};

}  // namespace kestrova
