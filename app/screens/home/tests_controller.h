/*
 * Declares the tests page controller. It lists templates as keyed rows, exposed to QML as a
 * RowModel, and offers two ways into the template builder: editing an existing test or starting a
 * new one.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "main/screen_controller.h"
#include "screens/home/template_rows.h"
#include "widgets/row_model.h"

namespace kestrova {

// The tests page: every test template, and the ways into the template builder.
class TestsController : public kestrova::ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the home screen")
    Q_PROPERTY(kestrova::RowModel* templates READ templates CONSTANT)

  public:
    explicit TestsController(AppScope& scope, QObject* parent = nullptr);

    QString page() const override { return QStringLiteral("screens/home/TestsPage.qml"); }
    KeyedRows<TemplateRow>* templates() { return &rows_; }

    // Does nothing when the id names no template.
    Q_INVOKABLE void openTemplate(const QString& templateId);
    Q_INVOKABLE void buildNew();

  protected:
    bool concerns(const StateChange& change) const override;
    void refresh() override;

  private:
    KeyedRows<TemplateRow> rows_;
};

}  // namespace kestrova
