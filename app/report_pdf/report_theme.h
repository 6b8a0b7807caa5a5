/*
 * Colours and measures shared by the report's painters. The PDF writer runs at 72 dpi, so one unit
 * is one point.
 */
#pragma once

#include <QColor>

// The report's page theme: colours and measures, in points (1/72 inch).
namespace kestrova::report_theme {

inline const QColor kBlue{0x24, 0x50, 0xE0};
inline const QColor kDraftRed{0xC6, 0x28, 0x28};
inline const QColor kMuted{0x5F, 0x65, 0x77};
inline const QColor kRule{0xDA, 0xDF, 0xEA};
inline const QColor kBand{0xEE, 0xF2, 0xFD};
inline const QColor kPhotoGround{0xE8, 0xEC, 0xF6};
inline const QColor kFlagShade{0xFB, 0xE9, 0xE9};
inline const QColor kNoteAmber{0xB2, 0x6A, 0x00};
inline const QColor kWhite{0xFF, 0xFF, 0xFF};
inline const QColor kInk{0x00, 0x00, 0x00};

inline constexpr double kMarginLeft = 40;
inline constexpr double kMarginTop = 40;
inline constexpr double kMarginRight = 40;
inline constexpr double kMarginBottom = 32;

inline constexpr double kBaseSize = 9.5;
inline constexpr double kRuleWidth = 0.5;

inline constexpr double kLabelColumn = 110;  // the label column of a label and value row
inline constexpr double kKvPad = 1.5;

inline constexpr double kCellPadX = 4;
inline constexpr double kCellPadY = 3;
inline constexpr double kCellSize = 8.5;
inline constexpr double kHeaderSize = 9;

// A photo tile is 160 by 115 points before its gaps.
inline constexpr double kTileWidth = 160;
inline constexpr double kTileHeight = 115;
inline constexpr double kTileGapRight = 6;
inline constexpr double kTileGapBelow = 8;
inline constexpr double kTileTextSize = 7.5;
// Divided by 72, this gives the pixels per point a picture needs for print: 300/72 ≈ 4.17.
inline constexpr double kPrintDpi = 300;

inline constexpr double kFooterSize = 8;
inline constexpr double kFooterGap = 6;

inline constexpr double kDraftSize = 110;
inline constexpr double kDraftOpacity = 0.07;
// About 34°. paintDraftMark turns it into degrees and negates it, because Qt rotates clockwise.
inline constexpr double kDraftAngle = 0.6;  // radians, counter-clockwise

}  // namespace kestrova::report_theme
