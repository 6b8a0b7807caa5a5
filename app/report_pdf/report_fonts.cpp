/*
 * Registers the report's Liberation Sans faces with Qt's application font database and builds
 * scaled QFonts from them. font caches file path against family name in a function-local static
 * hash, so each file is read and registered at most once per run. ReportFonts::load calls font for
 * Regular, Bold and Italic, and scaled picks a family by the Face's enum index. Any read or load
 * failure throws ReportError.
 */
#include "report_pdf/report_fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <cmath>

#include "report_pdf/report_error.h"

namespace kestrova {
namespace {

QString faceName(Face face) {
    switch (face) {
        case Face::regular:
            return "Regular";
        case Face::bold:
            return "Bold";
        case Face::italic:
            return "Italic";
    }
    // Reached only for a value outside the three faces; the file name would then be
    // "LiberationSans-.ttf".
    return {};
}

}  // namespace

QString font(Face face, const QString& folder) {
    static QHash<QString, QString> registered;  // file → family
    const QString path = folder + "LiberationSans-" + faceName(face) + ".ttf";
    // A cached path returns its family without reading the file again.
    if (auto it = registered.constFind(path); it != registered.constEnd()) return *it;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError("Could not read the font " + path.toStdString() + ": " +
                          file.errorString().toStdString());
    // A negative id means Qt rejected the data; it becomes an empty family list and the throw
    // below.
    const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
    const QStringList families =
        id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        throw ReportError("The font " + path.toStdString() + " could not be loaded");
    registered.insert(path, families.front());
    return families.front();
}

ReportFonts ReportFonts::load(const QString& folder) {
    ReportFonts fonts;
    for (Face face : {Face::regular, Face::bold, Face::italic})
        fonts.families_[static_cast<int>(face)] = font(face, folder);
    return fonts;
}

QFont ReportFonts::scaled(Face face, double size) const {
    QFont f(families_[static_cast<int>(face)]);
    // The pixel size is the point size times kTextScale, rounded, so 10.5 gives 1050.
    f.setPixelSize(static_cast<int>(std::lround(size * kTextScale)));
    f.setBold(face == Face::bold);
    f.setItalic(face == Face::italic);
    f.setKerning(true);
    return f;
}

}  // namespace kestrova
