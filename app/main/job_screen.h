#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "app_state/app_state.h"
#include "main/screen_controller.h"

namespace kestrova {

// What every screen of one job shares. The screen holds the job for as long as it is open,
// since it keeps references into it, and refreshes on a change of that job or of the test
// templates.
//
// A change of the job's detail fields alone (a key typed into them) refreshes only what shows
// them (`refreshDetails`); any other change, or `markStale`, refreshes the whole screen
// (`refreshJob`) as well. Once the screen lets go of the job (`letGo`, when it deletes it)
// nothing of it is read again.
//
// `editable` says whether the job can be changed from here: it is not approved and still
// there; a screen may ask more of its own. `bannerText` is the approved job's banner.
// The base is named with its namespace so that the QML type information finds it.
class JobScreen : public kestrova::ScreenController {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool locked READ locked NOTIFY lockChanged)
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY lockChanged)
    Q_PROPERTY(bool editable READ editable NOTIFY editableChanged)

  public:
    JobScreen(AppScope& scope, Project& project, QObject* parent = nullptr);

    Project& project() const { return project_; }
    bool jobGone() const { return gone_; }
    // As of the last refresh.
    bool locked() const { return locked_; }
    QString bannerText() const { return bannerText_; }
    virtual bool editable() const { return canEditJob(); }

  signals:
    void lockChanged();
    void editableChanged();

  protected:
    // Whether the job can be changed now: not approved, not gone.
    bool canEditJob() const { return !gone_ && !project_.locked(); }
    bool concerns(const StateChange& change) const override;
    void refresh() final;
    virtual void refreshDetails() {}
    virtual void refreshJob() = 0;
    // Asks for a whole refresh, as a change of the job does.
    void markStale();
    // The job is being deleted: the screen reads nothing of it from here on.
    void letGo() { gone_ = true; }

  private:
    Project& project_;
    ProjectHold hold_;
    bool gone_ = false;
    mutable bool jobStale_ = true;
    bool locked_ = false;
    QString bannerText_;
    // The editable state last told to the page.
    bool editableShown_ = true;
};

}  // namespace kestrova
