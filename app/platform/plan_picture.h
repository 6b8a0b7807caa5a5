#pragma once

#include <QByteArray>
#include <QString>

namespace kestrova {

// The picture of a site plan made from a file the user picked: a PNG or JPEG as it is, or one
// page of a PDF drawing drawn into a PNG.
struct PlanSource {
    // JPEG or PNG bytes; empty when the file cannot be a plan.
    QByteArray pictureBytes;
    // Why the file cannot be a plan, for the user; empty when it can.
    QString error;
    // The pages of a PDF; 0 for a picture.
    int pageCount = 0;
};

// The pages of a PDF drawing, to ask which one to use; 0 (and the reason in `error`, when
// given) for a file that is no PDF or whose pages cannot be read.
int planPageCount(const QByteArray& fileBytes, QString* error);

// A PNG or JPEG is kept byte for byte once it decodes; a PDF's page (counted from 0) is drawn
// at 200 dots per inch on white and encoded as PNG. Safe on a worker thread.
PlanSource planPictureFrom(const QByteArray& fileBytes, int page = 0);

}  // namespace kestrova
