#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace kestrova {

// What to print on: a printer by name, and how many copies.
struct PrintRequest {
    QString printer;
    int copies = 1;
    // The name the print job is known by in the system's queue.
    QString documentName;
    bool operator==(const PrintRequest&) const = default;
};

class PrintError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The system's printers.
class Printer {
  public:
    virtual ~Printer() = default;
    // The printers by name, the default one first; empty when there is none to print on.
    virtual QStringList printers() const = 0;
    // Prints every page of the PDF, each fitted to its sheet; fails with PrintError (or
    // PdfError when the bytes are not a PDF).
    virtual QFuture<void> print(const QByteArray& pdf, const PrintRequest& request) = 0;
};

}  // namespace kestrova
