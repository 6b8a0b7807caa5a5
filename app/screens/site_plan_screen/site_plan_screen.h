#pragma once

#include <QtQml/qqmlregistration.h>
#include <QHash>
#include <QPointF>
#include <QString>
#include <QTimer>

#include "app_state/app_state.h"
#include "main/job_screen.h"
#include "screens/site_plan_screen/site_plan_rows.h"
#include "widgets/row_model.h"

namespace kestrova {

// One site plan full size with the job's structures pinned on it, and beside it the list of
// the structures, from which each is placed on the plan, or taken off it. Pins open their
// structures; on a job that can be edited they are moved with the pointer or the arrow keys.
class SitePlanScreen : public kestrova::JobScreen {
    Q_OBJECT
    QML_NAMED_ELEMENT(SitePlanController)
    QML_UNCREATABLE("made by screens::sitePlan")
    Q_PROPERTY(QString title READ title NOTIFY planChanged)
    Q_PROPERTY(QString fileId READ fileId NOTIFY planChanged)
    // The application state, which gives the picture's bytes.
    Q_PROPERTY(QObject* photos READ photos CONSTANT)
    Q_PROPERTY(kestrova::RowModel* pins READ pins CONSTANT)
    Q_PROPERTY(kestrova::RowModel* structures READ structures CONSTANT)
    // The structure chosen for placing with the next click on the plan, or empty.
    Q_PROPERTY(QString selected READ selected NOTIFY selectedChanged)
    // The structure whose pin takes the keyboard once it is shown, or empty.
    Q_PROPERTY(QString focusPin READ focusPin NOTIFY focusPinChanged)

  public:
    // Moves made with the keys are stored once they pause this long.
    static constexpr int kStoreDelayMs = 400;

    SitePlanScreen(AppScope& scope, Project& project, SitePlan& plan,
                   const QString& placeStructureId = {}, QObject* parent = nullptr);
    ~SitePlanScreen() override;

    QString page() const override {
        return QStringLiteral("screens/site_plan_screen/SitePlanScreen.qml");
    }

    QString title() const { return title_; }
    QString fileId() const { return fileId_; }
    QObject* photos() const;
    KeyedRows<SitePinRow>* pins() { return &pins_; }
    KeyedRows<PlanStructureRow>* structures() { return &structures_; }
    QString selected() const { return selected_; }
    QString focusPin() const { return focusPin_; }

    Q_INVOKABLE void openStructure(const QString& structureId);
    // Chooses the structure for placing with a click on the plan; choosing it again lets go.
    Q_INVOKABLE void select(const QString& structureId);
    // Puts the structure's pin there (fractions of the picture, kept within it) and gives the
    // pin the keyboard.
    Q_INVOKABLE void place(const QString& structureId, double x, double y);
    // Places the chosen structure there; whether there was one.
    Q_INVOKABLE bool placeSelected(double x, double y);
    // Moves the pin by fractions of the picture at once on the screen; it is stored when the
    // moves pause (or storeMoves is called).
    Q_INVOKABLE void nudgePin(const QString& structureId, double dx, double dy);
    Q_INVOKABLE void storeMoves();
    Q_INVOKABLE void removePin(const QString& structureId);
    // The row of the structure in the list beside the plan, or -1.
    Q_INVOKABLE int rowOf(const QString& structureId) const;

  signals:
    void planChanged();
    void selectedChanged();
    void focusPinChanged();

  protected:
    void refreshJob() override;

  private:
    SitePlan* plan() const;
    void showPins();
    void setSelected(const QString& structureId);
    void setFocusPin(const QString& structureId);

    QString planId_;
    QString title_;
    QString fileId_;
    QString selected_;
    QString focusPin_;
    KeyedRows<SitePinRow> pins_;
    KeyedRows<PlanStructureRow> structures_;
    // Pins moved with the keys and not stored yet, by structure id.
    QHash<QString, QPointF> moving_;
    QTimer storeTimer_;
};

}  // namespace kestrova
