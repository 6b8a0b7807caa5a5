#pragma once

#include <QtQml/qqmlregistration.h>

#include "main/screen_controller.h"
#include "screens/home/template_rows.h"

namespace kestrova {

// The tests page: every test template, and the ways into the template builder.
class TestsController : public kestrova::ScreenController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kestrova::TemplateRowModel* templates READ templates CONSTANT)

  public:
    explicit TestsController(QObject* parent = nullptr);
    explicit TestsController(AppScope* scope, QObject* parent = nullptr);

    TemplateRowModel* templates() { return &rows_; }

    Q_INVOKABLE void openTemplate(const QString& templateId);
    Q_INVOKABLE void buildNew();

  protected:
    void refresh() override;

  private:
    TemplateRowModel rows_;
};

}  // namespace kestrova
