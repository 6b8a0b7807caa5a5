#pragma once

#include <QtQml/qqmlregistration.h>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <vector>

#include "app_state/app_state.h"
#include "main/job_screen.h"
#include "main/photo_intake.h"
#include "screens/structure_screen/structure_photos.h"
#include "screens/structure_screen/structure_plan_rows.h"
#include "widgets/plan_bar.h"
#include "widgets/row_model.h"

namespace kestrova {

// The engineer's page for one structure: its identity, the tests planned on it and what
// moves each along, its general photos (picked, dropped from the desktop or pasted) and its
// notes. Every edit is written into the structure and the project saved at once.
class StructureScreen : public kestrova::JobScreen {
    Q_OBJECT
    QML_NAMED_ELEMENT(StructureScreenController)
    QML_UNCREATABLE("made by screens::structure")
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString areaName READ areaName NOTIFY areaNameChanged)
    // The texts of the fields, which the fields read once when first shown.
    Q_PROPERTY(QString name READ name NOTIFY fieldsChanged)
    Q_PROPERTY(QString type READ type NOTIFY fieldsChanged)
    Q_PROPERTY(QString location READ location NOTIFY fieldsChanged)
    Q_PROPERTY(QString notes READ notes NOTIFY fieldsChanged)
    Q_PROPERTY(QStringList exposureEntries READ exposureEntries NOTIFY exposureChanged)
    Q_PROPERTY(int exposureIndex READ exposureIndex NOTIFY exposureChanged)
    Q_PROPERTY(kestrova::PlanCountsValue counts READ counts NOTIFY countsChanged)
    Q_PROPERTY(kestrova::RowModel* tests READ tests CONSTANT)
    Q_PROPERTY(kestrova::RowModel* photos READ photos CONSTANT)
    // Whether dropped, pasted or picked photos are still being stored.
    Q_PROPERTY(bool addingPhotos READ addingPhotos NOTIFY addingPhotosChanged)
    // "On plan: Site layout" when the structure is pinned on a site plan (the plans named in
    // the job's order); empty when it is on none.
    Q_PROPERTY(QString placedOn READ placedOn NOTIFY placedOnChanged)

  public:
    StructureScreen(AppScope& scope, Project& project, Structure& structure,
                    QObject* parent = nullptr);

    QString page() const override {
        return QStringLiteral("screens/structure_screen/StructureScreen.qml");
    }

    QString title() const { return title_; }
    QString areaName() const { return areaName_; }
    QString name() const { return structure_.name; }
    QString type() const { return structure_.type; }
    QString location() const { return structure_.location; }
    QString notes() const { return structure_.notes; }
    QStringList exposureEntries() const;
    int exposureIndex() const { return exposureIndex_; }
    PlanCountsValue counts() const { return counts_; }
    KeyedRows<StructurePlanRow>* tests() { return &tests_; }
    KeyedRows<StructurePhotoItem>* photos() { return &photos_; }
    bool addingPhotos() const { return intake_.busy(); }
    QString placedOn() const { return placedOn_; }

    // The fields: each stores its text (or choice) and saves.
    Q_INVOKABLE void setName(const QString& text);
    Q_INVOKABLE void setType(const QString& text);
    Q_INVOKABLE void setLocation(const QString& text);
    Q_INVOKABLE void setNotes(const QString& text);
    Q_INVOKABLE void setExposure(int index);
    Q_INVOKABLE QStringList typeSuggestions(const QString& typed) const;

    // The tests: a tap on a row, an entry of its list, its add-entry button, its menu.
    Q_INVOKABLE void tapRow(const QString& key);
    Q_INVOKABLE void openEntry(const QString& recordId);
    Q_INVOKABLE void addEntry(const QString& key);
    Q_INVOKABLE void chooseFromMenu(const QString& key, int index);
    Q_INVOKABLE void addTest();
    Q_INVOKABLE void deleteStructure();
    // Opens a site plan of the job with this structure ready to be placed: the only one, or
    // the one chosen. A job without plans says where to add one.
    Q_INVOKABLE void placeOnPlan();

    // General photos: the picker, the viewer, files dropped on the section and the clipboard.
    Q_INVOKABLE void pickPhoto();
    Q_INVOKABLE void openPhoto(const QString& key);
    Q_INVOKABLE void dropPhotos(const QList<QUrl>& urls);
    Q_INVOKABLE void pastePhotos();
    // Adds image files as general photos, in this order; refuses the files that are no
    // pictures with a message. Nothing while the job is locked.
    void addPhotoFiles(const QStringList& paths);

    // Starts the test: opens its first record when it has one and is not repeatable,
    // otherwise makes a record and opens it.
    void start(const TestTemplate& tmpl);
    void open(TestRecord& record);
    // Asks why the test is not done; a reason given marks it so.
    void leave(const QString& templateId, const QString& testName);

  signals:
    void titleChanged();
    void areaNameChanged();
    void fieldsChanged();
    void exposureChanged();
    void countsChanged();
    void addingPhotosChanged();
    void placedOnChanged();

  protected:
    void refreshJob() override;
    // Photos still being stored are stored before the screen goes.
    QFuture<bool> canLeave() override;

  private:
    bool present() const;
    void save();

    Action leaveFlow(QString templateId, QString testName);
    Action addTestFlow();
    Action deleteFlow();
    Action placeOnPlanFlow();
    Action pickPhotoFlow();
    Action viewPhotoFlow(Photo* photo);

    Structure& structure_;
    // The structure after it is deleted, kept until the screen goes.
    std::shared_ptr<Structure> deleted_;

    QString title_;
    QString areaName_;
    QStringList fieldTexts_;
    // Exposure values read from the job that are not among the classes, kept for the
    // screen's life so that one changed by mistake can be chosen again.
    QStringList otherExposures_;
    int exposureIndex_ = 0;
    PlanCountsValue counts_;
    QString placedOn_;
    KeyedRows<StructurePlanRow> tests_;
    KeyedRows<StructurePhotoItem> photos_;
    PhotoIntake intake_;
};

}  // namespace kestrova
