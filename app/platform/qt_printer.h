#pragma once

#include "platform/printer.h"

namespace kestrova {

// The printers of Qt Print Support. The system's own print dialog is made of widgets, which a
// Qt Quick program without a widget application cannot show; the program asks with a dialog
// of its own (printer and copies) and prints here, on a worker thread: each page is drawn at
// the printer's resolution and painted on its sheet.
class QtPrinter final : public Printer {
  public:
    QStringList printers() const override;
    QFuture<void> print(const QByteArray& pdf, const PrintRequest& request) override;
};

}  // namespace kestrova
