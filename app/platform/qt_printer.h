#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>

#include "platform/printer.h"

QT_FORWARD_DECLARE_CLASS(QPrinter)

namespace kestrova {

// The printers of Qt Print Support. The system's own print dialog is made of widgets, which a
// Qt Quick program without a widget application cannot show; the program asks with a dialog
// of its own (printer and copies) and prints here, on a worker thread: each page is drawn at
// the printer's resolution and painted on its sheet.
class QtPrinter final : public Printer {
  public:
    // Opens the printer of that name for a job, on the worker thread; null when there is no
    // such printer. By default the system's printer, at its high resolution.
    using OpenPrinter = std::function<std::unique_ptr<QPrinter>(const QString& name)>;

    QtPrinter();
    explicit QtPrinter(OpenPrinter open);
    ~QtPrinter() override;

    QStringList printers() const override;
    QFuture<void> print(const QByteArray& pdf, const PrintRequest& request) override;

  private:
    OpenPrinter open_;
};

}  // namespace kestrova
