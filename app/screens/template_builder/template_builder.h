#pragma once

#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

#include "main/screen_controller.h"
#include "models/project.h"
#include "models/test_template.h"
#include "screens/record_form/record_form.h"
#include "screens/template_builder/block_list.h"
#include "widgets/row_model.h"

namespace kestrova {

// The screen on which a test form is changed or built: its name, description, whether it is
// repeatable and what an entry is called, and its ordered blocks, with a preview to try it.
// It works on a list of its own; saving stores a new version (or a new template) and closes
// with it (`const TestTemplate*`). Leaving with unsaved changes asks first.
class TemplateBuilder : public kestrova::ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by screens::templateBuilder")
    // The stored name of the template changed, or "Build a test".
    Q_PROPERTY(QString title READ title CONSTANT)
    // A stored template is being changed (it can also be saved as a copy).
    Q_PROPERTY(bool editing READ editing CONSTANT)
    // "Saving makes version 3. Tests already filled in keep version 2.", or empty.
    Q_PROPERTY(QString versionNote READ versionNote CONSTANT)
    // The texts as typed; the fields take them once, when first shown.
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY textsChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY textsChanged)
    Q_PROPERTY(QString instanceLabel READ instanceLabel WRITE setInstanceLabel NOTIFY textsChanged)
    Q_PROPERTY(bool repeatable READ repeatable WRITE setRepeatable NOTIFY repeatableChanged)
    // Something was changed since the screen opened; it stays so while the screen is open.
    Q_PROPERTY(bool dirty READ dirty NOTIFY dirtyChanged)
    Q_PROPERTY(kestrova::RowModel* blocks READ blocks CONSTANT)
    // The form as it will be filled in, on answers that are never stored.
    Q_PROPERTY(kestrova::RecordForm* previewForm READ previewForm CONSTANT)

  public:
    TemplateBuilder(AppScope& scope, const TestTemplate* tmpl, QObject* parent = nullptr);

    QString page() const override {
        return QStringLiteral("screens/template_builder/TemplateBuilderPage.qml");
    }

    QString title() const;
    bool editing() const { return original_.has_value(); }
    QString versionNote() const;
    QString name() const { return name_; }
    void setName(const QString& text);
    QString description() const { return description_; }
    void setDescription(const QString& text);
    QString instanceLabel() const { return instanceLabel_; }
    void setInstanceLabel(const QString& text);
    bool repeatable() const { return repeatable_; }
    void setRepeatable(bool on);
    bool dirty() const { return dirty_; }
    KeyedRows<BlockRow>* blocks() { return &rows_; }
    RecordForm* previewForm() { return &previewForm_; }

    // Opens the block editor for the block at this index; "Done" replaces it.
    Q_INVOKABLE void editBlock(int index);
    // Removes the block at this index at once.
    Q_INVOKABLE void removeBlock(int index);
    // Drops the block at `from` into the gap `to` (counted before it is taken out).
    Q_INVOKABLE void moveBlock(int from, int to);
    // The keyboard's and screen readers' moves: one place up or down.
    Q_INVOKABLE void moveUp(int index);
    Q_INVOKABLE void moveDown(int index);
    // Lets the user pick a kind, then edit a new block of it; "Done" appends it.
    Q_INVOKABLE void addBlock();
    // Checks the template, stores it (a new version, or a new template for a copy or a new
    // test) and closes with it.
    Q_INVOKABLE void save(bool asCopy = false);
    // An answer was entered in the preview: the preview is drawn again, nothing else changes.
    void previewAnswered();

    const std::vector<Block>& workingBlocks() const { return blocks_; }
    // The form the preview draws: the working blocks under the id "preview".
    TestTemplate previewTemplate() const;
    // The answers of the preview; never stored.
    TestRecord& previewRecord() { return previewRecord_; }

    QFuture<bool> canLeave() override;

  signals:
    void textsChanged();
    void repeatableChanged();
    void dirtyChanged();
    // The preview's form or answers changed.
    void previewChanged();

  protected:
    bool concerns(const StateChange& change) const override;
    void refresh() override;

  private:
    // Something in the form changed: the builder is dirty from now on, and shown again.
    void changed();
    Action addBlockFlow();
    Action editBlockFlow(int index, QString blockId);
    Action saveFlow(bool asCopy);
    // The template the fields make, or none when it cannot be saved.
    std::optional<TestTemplate> assemble(bool asCopy);

    std::optional<TestTemplate> original_;
    QString name_, description_, instanceLabel_;
    bool repeatable_ = false;
    std::vector<Block> blocks_;
    bool dirty_ = false;
    bool saving_ = false;
    // The id of the new template (a new test, or a copy), made at the first save and kept for
    // the next: a save tried again after a failure stores one template, not two.
    QString freshId_;
    TestRecord previewRecord_;
    // What the preview form shows; it is made again when the form changes, not on answers.
    TestTemplate previewShown_;
    RecordForm previewForm_;
    KeyedRows<BlockRow> rows_;
};

}  // namespace kestrova
