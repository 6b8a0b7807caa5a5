#pragma once

#include <QFont>
#include <QString>
#include <array>

namespace kestrova {

enum class Face { regular, bold, italic };

// Text is shaped at this many times its size and painted scaled back, so that advances are
// the font's own and not rounded to whole points.
inline constexpr int kTextScale = 100;

// Where the application's fonts are held (compiled-in resources).
inline const QString kFontAssets = QStringLiteral(":/assets/fonts/");

// Registers one face of the report's family, read from folder + "LiberationSans-" + face +
// ".ttf", and gives the family name it is known by. ReportError when the file cannot be read
// or holds no font. A file is registered once per run.
QString font(Face face, const QString& folder = kFontAssets);

// The report's three faces.
class ReportFonts {
  public:
    // Loads Regular, Bold and Italic in that order; ReportError when one fails.
    static ReportFonts load(const QString& folder = kFontAssets);

    // The face at size points, scaled by kTextScale.
    QFont scaled(Face face, double size) const;

  private:
    std::array<QString, 3> families_;
};

}  // namespace kestrova
