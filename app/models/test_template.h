#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "models/json.h"

namespace kestrova {

enum class BlockKind {
    header,
    instruction,
    yesNoNa,
    choice,
    multi,
    number,
    text,
    readings,
    table,
    photo
};
enum class CellKind { text, number, yesNoNa, choice, check };
// How a reading series is reduced to one value.
enum class SeriesCalc { mean, median, astmC805 };

QString enumName(BlockKind value);
QString enumName(CellKind value);
QString enumName(SeriesCalc value);

// One class of a value: it falls in the first band whose upTo is none or above it.
struct Band {
    std::optional<double> upTo;
    QString label;
    bool flag = false;

    Json toJson() const;
    static Band fromJson(const Json& json);
    bool operator==(const Band&) const = default;
};

struct ColumnDef {
    QString id;
    QString label;
    CellKind kind = CellKind::text;
    QStringList options;
    QString unit;

    explicit ColumnDef(CellKind kind = CellKind::text, QString id = {});
    Json toJson() const;
    static ColumnDef fromJson(const Json& json);
    bool operator==(const ColumnDef&) const = default;
};

// The minimum acceptable value for one exposure classification code.
struct ExposureMinimum {
    QString code;
    double minimum = 0;
    bool operator==(const ExposureMinimum&) const = default;
};

// One item of a test form.
struct Block {
    QString id;
    BlockKind kind = BlockKind::text;
    QString label;
    QString help;
    QString unit;
    QStringList options;
    bool required = false;
    std::optional<double> flagAbove;
    std::optional<double> flagBelow;
    std::vector<Band> bands;
    std::optional<int> readingsCount;
    SeriesCalc calc = SeriesCalc::mean;
    std::vector<ColumnDef> columns;
    QStringList rows;
    bool allowAddRows = false;
    std::optional<QString> flagAnswer;
    bool multiline = false;
    // In the order read or set; codes are unique.
    std::vector<ExposureMinimum> minByExposure;

    explicit Block(BlockKind kind = BlockKind::text, QString id = {});
    Json toJson() const;
    static Block fromJson(const Json& json);
    bool operator==(const Block&) const = default;

    // The minimum for an exposure code, or none.
    std::optional<double> minimumFor(const QString& exposure) const;
};

struct TestTemplate {
    QString id;
    QString name;
    int version = 1;
    QString description;
    bool repeatable = false;
    QString instanceLabel;
    std::vector<Block> blocks;
    bool builtIn = false;
    bool archived = false;

    TestTemplate();
    Json toJson() const;
    // Reads a template and mends what would make its form ambiguous (see mendRepeats); a line
    // for each mend goes to `mended` when given.
    static TestTemplate fromJson(const Json& json, QStringList* mended = nullptr);
    bool operator==(const TestTemplate&) const = default;

    // The same template under another version.
    TestTemplate copyWith(int newVersion) const;
    // The block with this id, or null.
    const Block* blockById(const QString& blockId) const;
};

// Makes a template read from a file fit to fill in, since answers are keyed by block id, table
// cells by column id and picked answers by option text:
// - a block whose id an earlier block has gets its id followed by "-2" ("-3", … : the first
//   that no block of the template has), and so does a column whose id an earlier column of
//   its block has;
// - an option that a block or column lists again is kept once, where it first stands.
// Returns one line for each mend, naming the template; nothing for a template without repeats.
// A table's rows are left as they are: their answers are keyed by position.
QStringList mendRepeats(TestTemplate& tmpl);

}  // namespace kestrova
