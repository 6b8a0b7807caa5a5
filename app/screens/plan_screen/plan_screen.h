#pragma once

#include <QtQml/qqmlregistration.h>
#include <QSet>
#include <QString>
#include <QVariantList>

#include "app_state/app_state.h"
#include "main/job_screen.h"
#include "widgets/row_model.h"

namespace kestrova {

// One row of the plan screen's card: a test with its tick and lines ("test"), or, under an
// open test, the chips of one area's structures ("chips"). `cardTop` and `cardBottom` say where
// the card begins and ends.
struct PlanRow {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString kind MEMBER kind)
    Q_PROPERTY(QString templateId MEMBER templateId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString countLine MEMBER countLine)
    Q_PROPERTY(int tick MEMBER tick)
    Q_PROPERTY(bool openable MEMBER openable)
    Q_PROPERTY(bool open MEMBER open)
    Q_PROPERTY(bool editable MEMBER editable)
    Q_PROPERTY(QVariantList chips MEMBER chips)
    Q_PROPERTY(bool cardTop MEMBER cardTop)
    Q_PROPERTY(bool cardBottom MEMBER cardBottom)

  public:
    QString key;
    QString kind;
    QString templateId;
    QString name;
    QString description;
    // "2 of 3 structures"; empty for a job without structures.
    QString countLine;
    // A Qt::CheckState: unticked, mixed or ticked.
    int tick = Qt::Unchecked;
    bool openable = false;
    bool open = false;
    bool editable = true;
    // Maps of key (the structure's id), label, selected and enabled.
    QVariantList chips;
    bool cardTop = false;
    bool cardBottom = false;
    bool operator==(const PlanRow&) const = default;
};

// The plan screen: which tests the job will carry out, on every structure or structure by
// structure. A tick applies a test to every structure and to the job's default plan; a test's
// row opens to show a chip per structure. Keeps nothing of its own but which rows are open.
class PlanScreen : public kestrova::JobScreen {
    Q_OBJECT
    QML_NAMED_ELEMENT(PlanScreenController)
    QML_UNCREATABLE("made by screens::plan")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(kestrova::RowModel* tests READ tests CONSTANT)

  public:
    PlanScreen(AppScope& scope, Project& project, QObject* parent = nullptr);

    QString page() const override { return QStringLiteral("screens/plan_screen/PlanScreen.qml"); }
    QString title() const { return QStringLiteral("Test plan"); }
    KeyedRows<PlanRow>* tests() { return &rows_; }

    // The tick of a test: over the structures that plan it, or, in a job without structures,
    // whether the default plan holds it.
    Qt::CheckState allState(const QString& templateId) const;
    // A tap on a test's tick: a ticked test is taken off, any other is planned for all.
    Q_INVOKABLE void tapTick(const QString& templateId);
    Q_INVOKABLE void toggleOpen(const QString& templateId);
    // A chip of an open row: plans the test on that one structure or takes it off.
    Q_INVOKABLE void setChip(const QString& templateId, const QString& structureId, bool selected);
    // Opens the template builder on a new test; a test saved there is planned for all.
    Q_INVOKABLE void buildNewTest();

  protected:
    void refreshJob() override;

  private:
    Action buildNewTestFlow();
    void addRows(const TestTemplate& tmpl, const std::vector<Structure*>& structures,
                 std::vector<PlanRow>& rows) const;

    QSet<QString> open_;
    KeyedRows<PlanRow> rows_;
};

}  // namespace kestrova
