#pragma once

#include <QHash>
#include <QSet>
#include <QStringList>
#include <vector>

#include "report_pdf/flow.h"
#include "report_pdf/report_fonts.h"

namespace kestrova {

// What a column needs across, padding included: its content unbroken, and its widest word.
struct ColumnNeed {
    double natural = 0;
    double minimum = 0;
};

// The widths of the columns of a table as wide as width. Columns without a flex factor (0)
// take the width of their content; the flex columns share what is left in proportion to their
// factors. A table narrower than its width and without flex columns widens every column in
// proportion. When the content is too wide, the columns without a factor give way first,
// down to their widest word, and then all columns in proportion to their widest word.
std::vector<double> columnWidths(const std::vector<ColumnNeed>& needs,
                                 const std::vector<double>& flex, double width);

struct TableContent {
    QStringList headers;
    std::vector<QStringList> rows;
    // Data rows, counted from 0, that have the flag shade.
    QSet<int> flagRows;
    // Column index → flex factor.
    QHash<int, double> widths;
};

// Adds the table to the flow: the header row (kept with the first row, and repeated above
// every row that opens a page), then one item per row. A row taller than pageHeight, which
// must run over pages, has its cells at the top rather than centred.
void addTable(std::vector<FlowItem>& flow, const ReportFonts& fonts, const TableContent& table,
              double width, double pageHeight);

}  // namespace kestrova
