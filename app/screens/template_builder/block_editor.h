#pragma once

#include <QtQml/qqmlregistration.h>
#include <QStringList>
#include <map>
#include <vector>

#include "main/screen_controller.h"
#include "models/test_template.h"
#include "screens/template_builder/block_editor_rows.h"
#include "widgets/row_model.h"

namespace kestrova {

// The page on which one block of a test form is written. It works on texts and lists of its
// own and never changes the block it was given; "Done" closes it with a new block of the same
// id and kind (`Block`), built from every field whether its section is shown or not. Leaving
// it any other way gives nothing.
class BlockEditor : public kestrova::ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the template builder")
    // The kind's title.
    Q_PROPERTY(QString title READ title CONSTANT)
    // "Header text" or "Label".
    Q_PROPERTY(QString labelCaption READ labelCaption CONSTANT)
    // The kind's example, as the label's hint.
    Q_PROPERTY(QString example READ example CONSTANT)
    // Which sections and switches the kind shows.
    Q_PROPERTY(bool showsRequired READ showsRequired CONSTANT)
    Q_PROPERTY(bool showsMultiline READ showsMultiline CONSTANT)
    Q_PROPERTY(bool showsOptions READ showsOptions CONSTANT)
    Q_PROPERTY(bool showsFlag READ showsFlag CONSTANT)
    Q_PROPERTY(bool showsLimits READ showsLimits CONSTANT)
    Q_PROPERTY(bool showsBands READ showsBands CONSTANT)
    Q_PROPERTY(bool showsReadings READ showsReadings CONSTANT)
    Q_PROPERTY(bool showsTable READ showsTable CONSTANT)
    // "Flag below" and "Flag above", or "Flag result ..." for a reading series.
    Q_PROPERTY(QString belowCaption READ belowCaption CONSTANT)
    Q_PROPERTY(QString aboveCaption READ aboveCaption CONSTANT)

    // The texts as typed; the fields take them once, when first shown.
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY textsChanged)
    Q_PROPERTY(QString help READ help WRITE setHelp NOTIFY textsChanged)
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY textsChanged)
    Q_PROPERTY(QString options READ options WRITE setOptions NOTIFY textsChanged)
    Q_PROPERTY(QString above READ above WRITE setAbove NOTIFY textsChanged)
    Q_PROPERTY(QString below READ below WRITE setBelow NOTIFY textsChanged)
    Q_PROPERTY(QString count READ count WRITE setCount NOTIFY textsChanged)
    Q_PROPERTY(QString rows READ rows WRITE setRows NOTIFY textsChanged)
    // "\"Minor\" is already in the list." while the options field lists an option twice;
    // "Done" is refused until it is fixed. Empty otherwise.
    Q_PROPERTY(QString optionsError READ optionsError NOTIFY textsChanged)

    Q_PROPERTY(bool required READ required WRITE setRequired NOTIFY switchesChanged)
    Q_PROPERTY(bool multiline READ multiline WRITE setMultiline NOTIFY switchesChanged)
    Q_PROPERTY(bool allowAddRows READ allowAddRows WRITE setAllowAddRows NOTIFY switchesChanged)
    // The index of the series calculation in calcNames (the order of SeriesCalc).
    Q_PROPERTY(int calc READ calc WRITE setCalc NOTIFY switchesChanged)
    Q_PROPERTY(QStringList calcNames READ calcNames CONSTANT)

    Q_PROPERTY(kestrova::RowModel* flagChips READ flagChips CONSTANT)
    Q_PROPERTY(kestrova::RowModel* exposure READ exposure CONSTANT)
    Q_PROPERTY(kestrova::RowModel* bands READ bands CONSTANT)
    Q_PROPERTY(kestrova::RowModel* columns READ columns CONSTANT)

  public:
    BlockEditor(AppScope& scope, const Block& block, QObject* parent = nullptr);

    QString page() const override {
        return QStringLiteral("screens/template_builder/BlockEditorPage.qml");
    }

    QString title() const;
    QString labelCaption() const;
    QString example() const;
    bool showsRequired() const;
    bool showsMultiline() const { return kind_ == BlockKind::text; }
    bool showsOptions() const;
    bool showsFlag() const;
    bool showsLimits() const;
    bool showsBands() const { return kind_ == BlockKind::number; }
    bool showsReadings() const { return kind_ == BlockKind::readings; }
    bool showsTable() const { return kind_ == BlockKind::table; }
    QString belowCaption() const;
    QString aboveCaption() const;

    QString label() const { return label_; }
    void setLabel(const QString& text) { assign(label_, text); }
    QString help() const { return help_; }
    void setHelp(const QString& text) { assign(help_, text); }
    QString unit() const { return unit_; }
    void setUnit(const QString& text) { assign(unit_, text); }
    QString options() const { return options_; }
    // The flag chips follow the options as they are typed.
    void setOptions(const QString& text);
    QString above() const { return above_; }
    void setAbove(const QString& text) { assign(above_, text); }
    QString below() const { return below_; }
    void setBelow(const QString& text) { assign(below_, text); }
    QString count() const { return count_; }
    void setCount(const QString& text) { assign(count_, text); }
    QString rows() const { return rows_; }
    void setRows(const QString& text) { assign(rows_, text); }
    QString optionsError() const;

    bool required() const { return required_; }
    void setRequired(bool on);
    bool multiline() const { return multiline_; }
    void setMultiline(bool on);
    bool allowAddRows() const { return allowAddRows_; }
    void setAllowAddRows(bool on);
    int calc() const { return static_cast<int>(calc_); }
    void setCalc(int index);
    QStringList calcNames() const;

    KeyedRows<FlagChip>* flagChips() { return &flagChips_; }
    KeyedRows<ExposureField>* exposure() { return &exposure_; }
    KeyedRows<EditorListRow>* bands() { return &bandRows_; }
    KeyedRows<EditorListRow>* columns() { return &columnRows_; }

    // The chip at this index of flagChips: "No flag" clears the flagged answer.
    Q_INVOKABLE void chooseFlag(int index);
    // The minimum typed for an exposure code.
    Q_INVOKABLE void setMinimum(const QString& code, const QString& text);
    // Opens the band dialog for the band at this index, or for a new band (-1).
    Q_INVOKABLE void editBand(int index = -1);
    Q_INVOKABLE void removeBand(int index);
    // Opens the column dialog for the column at this index, or for a new column (-1).
    Q_INVOKABLE void editColumn(int index = -1);
    Q_INVOKABLE void removeColumn(int index);
    // Closes with the new block; refuses a blank label except for an instruction, and options
    // that list one option twice.
    Q_INVOKABLE void done();

    // The block the fields make now.
    Block result() const;
    const std::optional<QString>& flagAnswer() const { return flagAnswer_; }
    const std::vector<Band>& bandList() const { return bands_; }
    const std::vector<ColumnDef>& columnList() const { return columns_; }

  signals:
    void textsChanged();
    void switchesChanged();

  protected:
    bool concerns(const StateChange& change) const override;
    void refresh() override;

  private:
    void assign(QString& field, const QString& text);
    void setSwitch(bool& field, bool on);
    // The answers the "Flag" section offers, as stored.
    QStringList flagAnswers() const;
    Action editBandFlow(int index);
    Action editColumnFlow(int index);

    QString id_;
    BlockKind kind_;
    QString label_, help_, unit_, options_, above_, below_, count_, rows_;
    bool required_, multiline_, allowAddRows_;
    std::optional<QString> flagAnswer_;
    SeriesCalc calc_;
    std::vector<Band> bands_;
    std::vector<ColumnDef> columns_;
    std::map<QString, QString> minimums_;

    KeyedRows<FlagChip> flagChips_;
    KeyedRows<ExposureField> exposure_;
    KeyedRows<EditorListRow> bandRows_;
    KeyedRows<EditorListRow> columnRows_;
};

}  // namespace kestrova
