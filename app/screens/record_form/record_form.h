#pragma once

#include <QtQml/qqmlregistration.h>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "models/json.h"
#include "models/project.h"
#include "models/test_template.h"
#include "screens/record_form/form_rows.h"
#include "screens/record_form/last_time.h"
#include "screens/record_form/table_input_model.h"
#include "widgets/row_model.h"

namespace kestrova {

// The fill-in form of one record: a test template's blocks, in order, each with its input,
// writing every answer into the record's values the moment it changes. It never saves: each
// change stamps the record's updatedAt and calls the owner's `changed`; the owner then saves
// (or not, for a scratch record) and shows the form again with `show`.
//
// The form never stores an empty answer: clearing an answer removes its key. Inputs that keep
// state (text, number, table) take their text from the stored answer once, when first shown,
// and keep what is typed from then on, also when they are shown again after scrolling away.
//
// In QML: RecordFormView { form: ...; photos: scope.photos } lays the rows out.
class RecordForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its screen")
    // One row per block, in template order (FormRow); a `kind` role picks each row's input.
    Q_PROPERTY(kestrova::RowModel* rows READ rowModel CONSTANT)
    Q_PROPERTY(bool editable READ editable NOTIFY editableChanged)
    // Why there is nothing to compare with on a follow-up visit, or "".
    Q_PROPERTY(QString lastTimeNotice READ lastTimeNotice NOTIFY lastTimeChanged)
    // Whether last time has an answer for a block that is empty now, while the form can be
    // edited.
    Q_PROPERTY(bool canFillFromLastTime READ canFillFromLastTime NOTIFY lastTimeChanged)

  public:
    struct Hooks {
        // After every change of an answer.
        std::function<void()> changed;
        // The photos of a photo block; none given means no photos.
        std::function<std::vector<const Photo*>(const QString& blockId)> photosFor;
        // Adds a photo to a photo block; none given means no "Add photo" button.
        std::function<void(const Block&)> addPhoto;
        // Opens a photo of a photo block.
        std::function<void(const Photo&)> openPhoto;
        // Adds files dropped on a photo block as its photos; none given means drops are not
        // taken.
        std::function<void(const Block&, const QStringList& files)> dropPhotos;
        // Adds what the clipboard holds (copied files or a picture) to a photo block; none
        // given means pasting is not taken.
        std::function<void(const Block&)> pastePhotos;
        // Copies last time's answers into the blocks of `only` that are empty now (never
        // photos, never over an answer) and gives the ids of the blocks filled; the form then
        // calls `changed`. None given means nothing is copied.
        std::function<QStringList(const TestTemplate& only)> fillFromLastTime;
        // Opens, read-only, one of last time's photos of a photo block.
        std::function<void(const QString& photoId)> openLastPhoto;
    };

    RecordForm(TestRecord& record, Hooks hooks, QObject* parent = nullptr);
    ~RecordForm() override;

    // Shows the template's blocks for the record as it is now. The template must stay alive
    // until the next `show` or the form's end. `exposure` is the structure's class ("" when
    // none); `editable` false shows everything read-only.
    void show(const TestTemplate& tmpl, const QString& exposure, bool editable);
    // Stores an answer (none removes the block's key), stamps the record and calls `changed`.
    void set(const QString& blockId, std::optional<Json> value);
    // What the visit before holds for the record, shown beside the blocks from the next
    // `show` on.
    void setLastTime(LastTime lastTime) { lastTime_ = std::move(lastTime); }
    const LastTime& lastTime() const { return lastTime_; }
    // The record is about to go: nothing is written into it from now on.
    void detach();
    // Writes into this record again (it stayed after all).
    void attach(TestRecord& record) { record_ = &record; }

    KeyedRows<FormRow>* rowModel() { return &rows_; }
    const std::vector<FormRow>& rows() const { return rows_.rows(); }
    bool editable() const { return editable_; }
    QString lastTimeNotice() const { return lastTime_.notice; }
    bool canFillFromLastTime() const { return canFill_; }

    // The text a text or number input starts with: as last typed when the stored answer is
    // still what that text gave, otherwise the stored answer (a number with at most 3
    // decimals).
    Q_INVOKABLE QString startText(const QString& blockId) const;
    // A Y/N/N/A question: "Y", "N", "NA", or "" when cleared.
    Q_INVOKABLE void setAnswer(const QString& blockId, const QString& answer);
    // A choice chip pressed: selects its option, or clears the answer when it was selected.
    Q_INVOKABLE void toggleChoice(const QString& blockId, const QString& option);
    // A multiple-choice chip: ticking appends the option, clearing removes it.
    Q_INVOKABLE void toggleOption(const QString& blockId, const QString& option);
    Q_INVOKABLE void editText(const QString& blockId, const QString& text);
    // A number field's text: stored as the number it reads as, or removed.
    Q_INVOKABLE void editNumber(const QString& blockId, const QString& text);
    // Appends the readings typed (split at blanks, commas and semicolons); false, changing
    // nothing, when none of them reads as a number.
    Q_INVOKABLE bool addReadings(const QString& blockId, const QString& text);
    // Removes the reading at this position (from 0).
    Q_INVOKABLE void removeReading(const QString& blockId, int position);
    // The state of a table input, made when it is first asked for.
    Q_INVOKABLE kestrova::TableInputModel* table(const QString& blockId);
    Q_INVOKABLE void addPhoto(const QString& blockId);
    Q_INVOKABLE void openPhoto(const QString& blockId, const QString& photoId);
    // Files dropped on a photo block: whether it takes them (the local files among the
    // addresses, while the form can be edited).
    Q_INVOKABLE bool dropPhotos(const QString& blockId, const QList<QUrl>& urls);
    // The paste key in a photo block: whether the block takes it (while the form can be
    // edited).
    Q_INVOKABLE bool pastePhotos(const QString& blockId);
    // "Same as last time": copies last time's answer into this block while it is empty.
    Q_INVOKABLE void copyLastTime(const QString& blockId);
    // Copies last time's answers into every block that is empty.
    Q_INVOKABLE void fillFromLastTime();
    Q_INVOKABLE void openLastPhoto(const QString& blockId, const QString& photoId);

  signals:
    void editableChanged();
    void lastTimeChanged();
    // A block was filled from last time; its inputs were made again, at this row.
    void copiedIn(int row);

  private:
    struct Typed {
        QString text;
        // The answer that text gave; none when it gave none.
        std::optional<Json> stored;
    };

    // The block with this id when answers may be changed now.
    const Block* editableBlock(const QString& blockId, BlockKind kind) const;
    const Json* stored(const QString& blockId) const;
    FormRow rowFor(const Block& block) const;
    // Whether the block's input holds text typed, though it may have given no answer (a lone
    // minus sign, a table row named but not filled in).
    bool holdsTyping(const QString& blockId) const;
    // Shows the rows of the template held, for the record as it is now.
    void showRows();
    // Copies last time's answers into the blocks of `only`; the ids filled.
    QStringList copyIn(const TestTemplate& only);
    void type(const QString& blockId, const QString& text, std::optional<Json> value);

    TestRecord* record_;
    Hooks hooks_;
    const TestTemplate* template_ = nullptr;
    QHash<QString, const Block*> blocks_;
    QString exposure_;
    bool editable_ = false;
    KeyedRows<FormRow> rows_;
    QHash<QString, Typed> typed_;
    std::map<QString, std::unique_ptr<TableInputModel>> tables_;
    LastTime lastTime_;
    bool canFill_ = false;
    QString shownNotice_;
    // Block id to the times last time's answer was copied into it.
    QHash<QString, int> copies_;
};

}  // namespace kestrova
