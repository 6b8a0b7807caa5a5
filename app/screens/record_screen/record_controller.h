#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "app_state/app_state.h"
#include "calc/last_visit.h"
#include "main/job_screen.h"
#include "main/photo_intake.h"
#include "screens/record_form/record_form.h"
#include "screens/record_form/result_rows.h"
#include "widgets/row_model.h"

namespace kestrova {

// One filled-in test on one structure: its form, its photos, the live results and checks, and
// the actions that finish it (mark complete), reopen, rename or delete it. Every answer is
// saved as it changes, so the screen can be left at any time.
//
// The form may be edited while the job is not locked and the entry is not complete. When the
// entry's test is not held, the screen shows only "Test not found".
class RecordController : public kestrova::JobScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by screens::record")
    Q_PROPERTY(bool found READ found NOTIFY viewChanged)
    Q_PROPERTY(QString title READ title NOTIFY viewChanged)
    Q_PROPERTY(bool complete READ complete NOTIFY viewChanged)
    Q_PROPERTY(QString description READ description NOTIFY viewChanged)
    Q_PROPERTY(QString testName READ testName NOTIFY viewChanged)
    // "3 of 14 items answered".
    Q_PROPERTY(QString answered READ answered NOTIFY viewChanged)
    // "2 flagged", or "" when nothing is flagged.
    Q_PROPERTY(QString flagged READ flagged NOTIFY viewChanged)
    Q_PROPERTY(kestrova::RecordForm* form READ form CONSTANT)
    Q_PROPERTY(kestrova::RowModel* results READ results CONSTANT)

  public:
    RecordController(AppScope& scope, Project& project, Structure& structure, TestRecord& record,
                     QObject* parent = nullptr);
    ~RecordController() override;

    QString page() const override {
        return QStringLiteral("screens/record_screen/RecordScreen.qml");
    }

    bool found() const { return found_; }
    QString title() const { return title_; }
    bool complete() const { return complete_; }
    // Not while the entry is complete.
    bool editable() const override { return canEditJob() && !record_.complete && !deleted_; }
    QString description() const { return description_; }
    QString testName() const { return testName_; }
    QString answered() const { return answered_; }
    QString flagged() const { return flagged_; }
    RecordForm* form() { return &form_; }
    KeyedRows<ResultRow>* results() { return &results_; }

    // Asks about required items left empty, then marks the entry complete, saves and closes.
    Q_INVOKABLE void markComplete();
    // The entry becomes editable again.
    Q_INVOKABLE void editAgain();
    Q_INVOKABLE void rename();
    // Asks, then deletes the entry with its photos and closes.
    Q_INVOKABLE void deleteEntry();

  signals:
    void viewChanged();

  protected:
    void refreshJob() override;
    // Photos still being stored are stored before the screen goes.
    QFuture<bool> canLeave() override;

  private:
    Action markCompleteFlow();
    Action renameFlow();
    Action deleteFlow();
    Action addPhotoFlow(QString blockId, QString title);
    // The structure's photos of this entry; of one block when blockId is given.
    std::vector<const Photo*> photos(const QString* blockId = nullptr) const;
    void openPhoto(const Photo& photo);
    Action viewPhotoFlow(Photo* photo);
    // What the visit before holds for this entry, found afresh.
    LastVisit lastVisit() const;
    // Opens one of last time's photos of this entry, read-only.
    void openLastPhoto(const QString& photoId);
    Action viewLastPhotoFlow(Project* earlier, Structure* structure, Photo* photo);
    // Works out last time for the form again when the earlier job, the templates, or what
    // the entry is matched by (its label, its place among the structure's entries of its
    // test) changed.
    void refreshLastTime();
    // Whether the structure still holds the entry (after a failed delete).
    bool holdsRecord() const;
    void changed();

    Structure& structure_;
    TestRecord& record_;
    const TestTemplate* template_ = nullptr;
    // The entry was deleted: the record is gone and the screen is closing.
    bool deleted_ = false;
    // Last time must be worked out again; and what it was matched by, when it last was.
    bool lastTimeStale_ = true;
    QString lastTimeMatch_;

    bool found_ = false;
    QString title_;
    bool complete_ = false;
    QString description_;
    QString testName_;
    QString answered_;
    QString flagged_;
    RecordForm form_;
    KeyedRows<ResultRow> results_;
    PhotoIntake intake_;
};

}  // namespace kestrova
