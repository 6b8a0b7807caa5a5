#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "models/test_template.h"

namespace kestrova {

// One row of the tests page.
struct TemplateRow {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(bool builtIn MEMBER builtIn)

  public:
    // The template's id.
    QString key;
    QString name;
    QString subtitle;
    bool builtIn = false;
    bool operator==(const TemplateRow&) const = default;
};

// "7 items · repeatable · version 2 · your test": items are the blocks that are neither
// headers nor instructions.
QString templateSubtitle(const TestTemplate& tmpl);
TemplateRow templateRow(const TestTemplate& tmpl);
std::vector<TemplateRow> templateRows(const std::vector<const TestTemplate*>& templates);

}  // namespace kestrova
