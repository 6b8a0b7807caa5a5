/*
 * Keeps one job's screen in step with state changes: concerns() decides which changes matter and
 * marks a whole refresh due, and refresh() updates the lock state and details, then the whole job
 * only when one is due.
 */
#include "main/job_screen.h"

#include "widgets/display_texts.h"

namespace kestrova {

JobScreen::JobScreen(AppScope& scope, Project& project, QObject* parent)
    : ScreenController(scope, parent), project_(project), hold_(state().holdProject(project.id)) {}

bool JobScreen::concerns(const StateChange& change) const {
    if (gone_) return false;
    const bool relevant =
        change.kind == StateChange::Kind::templates || change.projectId == project_.id;
    // jobStale_ is mutable so that this const query can mark a whole refresh due.
    if (relevant && !change.detailsOnly) jobStale_ = true;
    return relevant;
}

void JobScreen::markStale() {
    jobStale_ = true;
    ScreenController::markStale();
}

void JobScreen::refresh() {
    if (gone_) return;
    const bool locked = project_.locked();
    QString banner = lockedBannerText(project_).value_or(QString());
    if (locked != locked_ || banner != bannerText_) {
        locked_ = locked;
        bannerText_ = std::move(banner);
        emit lockChanged();
    }
    refreshDetails();
    if (jobStale_) {
        jobStale_ = false;
        refreshJob();
    }
    // refreshJob() may let go of the job, so gone_ is read again.
    if (gone_ || editable() == editableShown_) return;
    editableShown_ = editable();
    emit editableChanged();
}

}  // namespace kestrova
