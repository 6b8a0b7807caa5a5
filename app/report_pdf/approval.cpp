#include "report_pdf/approval.h"

#include <QPromise>
#include <exception>
#include <memory>
#include <stop_token>
#include <utility>

#include "models/futures.h"
#include "report_pdf/report_thread.h"

namespace kestrova {
namespace {

const QString kChanged = QStringLiteral(
    "the job was changed while its report was made; approve it again to include the change");

// The text of the error a finished future holds, or an empty text when it holds none.
template <typename T>
QString errorOf(QFuture<T>& future) {
    try {
        future.waitForFinished();
        if (future.isCanceled() && future.resultCount() == 0) return QStringLiteral("cancelled");
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
    return {};
}

// What the report shows of a project: all of it but the approval, the status and the stamp.
Json reportedContent(const Project& project) {
    Json json = project.toJson();
    for (const char* key : {"approval", "status", "updatedAt"}) json.erase(key);
    return json;
}

// One approval under way: its steps run on the state's thread, each when the one before has
// finished. It lives as long as a step waits for it.
class ApprovalRun : public std::enable_shared_from_this<ApprovalRun> {
  public:
    ApprovalRun(AppState& state, const Project& project, Approval approval)
        : state_(state),
          approved_(std::make_shared<Project>(project)),
          reported_(reportedContent(project)) {
        approved_->approval = std::move(approval);
        approved_->status = ProjectStatus::approved;
        fileId_ = lockedFileId(*approved_);
        promise_.start();
    }

    QFuture<void> start() {
        QFuture<void> result = promise_.future();
        const std::weak_ptr<ApprovalRun> weak = weak_from_this();
        const bool started = state_.startApproving(approved_->id, [weak] {
            if (const auto self = weak.lock()) self->stop();
        });
        if (!started) {
            step_ = Step::over;
            finish(QStringLiteral("the job is being approved already"), false);
            return result;
        }
        if (step_ == Step::over) return result;  // stopped by a listener of the start
        ReportOptions options;
        options.stop = stop_.get_token();
        build_ = buildReportInBackground(JobSources::of(state_, *approved_), *approved_,
                                         PageFormat::a4, std::move(options));
        build_.then(&state_,
                    [self = shared_from_this()](QFuture<QByteArray> built) { self->built(built); });
        return result;
    }

    // Ends the approval at whatever step it is (see stopApproval).
    void stop() {
        if (step_ == Step::over) return;
        if (inStep_) {
            // Asked by a listener while a step hands work to the state: done once it has.
            stopAsked_ = true;
            return;
        }
        // Over before the wait: a build that ends in it finds nothing left to go on with.
        const Step reached = std::exchange(step_, Step::over);
        stop_.request_stop();
        try {
            build_.waitForFinished();
        } catch (...) {
            // Stopped, or failed: either way the build is over.
        }
        takeBack(reached, QStringLiteral("the approval was stopped"), End::stopped);
    }

  private:
    enum class Step { building, storing, saving, over };
    // How an approval that is not done ends.
    enum class End { failed, changed, stopped };

    void built(QFuture<QByteArray>& built) {
        if (step_ != Step::building) return;
        if (QString error = errorOf(built); !error.isEmpty())
            return abandon("the report could not be built: " + error);
        if (!unchanged()) return abandon(kChanged, End::changed);
        step_ = Step::storing;
        state_.store()
            .writePhoto(fileId_, built.result())
            .then(&state_,
                  [self = shared_from_this()](QFuture<void> written) { self->stored(written); });
    }

    void stored(QFuture<void>& written) {
        if (step_ != Step::storing) return;
        if (QString error = errorOf(written); !error.isEmpty())
            return abandon("the report could not be stored: " + error);
        if (!unchanged()) return abandon(kChanged, End::changed);
        step_ = Step::saving;
        inStep_ = true;
        QFuture<void> saved = state_.saveProject(*approved_);
        inStep_ = false;
        saved.then(&state_,
                   [self = shared_from_this()](QFuture<void> done) { self->savedCopy(done); });
        if (stopAsked_) stop();
    }

    void savedCopy(QFuture<void>& saved) {
        if (step_ != Step::saving) return;
        if (QString error = errorOf(saved); !error.isEmpty())
            return abandon("the job could not be saved: " + error);
        if (!unchanged()) return abandon(kChanged, End::changed);
        Project* live = state_.projectById(approved_->id);
        live->approval = approved_->approval;
        live->status = ProjectStatus::approved;
        step_ = Step::over;
        state_.endApproving(approved_->id);
        // Saved again so that every screen hears of it; the content is what is on disk.
        AppState::unawaited(state_.saveProject(*live));
        promise_.finish();
    }

    // Whether the project in memory still is what the report was made from.
    bool unchanged() const {
        const Project* live = state_.projectById(approved_->id);
        return live && reportedContent(*live) == reported_;
    }

    void abandon(const QString& message, End end = End::failed) {
        takeBack(std::exchange(step_, Step::over), message, end);
    }

    // Takes back what the steps up to `reached` stored, then fails with the message.
    void takeBack(Step reached, const QString& message, End end) {
        stop_.request_stop();
        // The approved copy may be on disk, or on its way there; and a job changed meanwhile
        // is written as the window shows it. Either way the draft is written again, before
        // the report's file goes.
        if (reached == Step::saving || end == End::changed) {
            if (Project* live = state_.projectById(approved_->id))
                AppState::unawaited(state_.saveProject(*live));
        }
        QFuture<void> removed =
            reached == Step::building ? readyFuture() : state_.store().deletePhoto(fileId_);
        const bool stopped = end == End::stopped;
        removed.then(&state_, [self = shared_from_this(), message, stopped](QFuture<void> done) {
            const QString error = errorOf(done);
            self->state_.endApproving(self->approved_->id);
            self->finish(error.isEmpty()
                             ? message
                             : message + " (and its file could not be removed: " + error + ")",
                         stopped);
        });
    }

    void finish(const QString& message, bool stopped) {
        const std::string text = message.toStdString();
        promise_.setException(stopped ? std::make_exception_ptr(ApprovalStopped(text))
                                      : std::make_exception_ptr(ApprovalError(text)));
        promise_.finish();
    }

    AppState& state_;
    std::shared_ptr<Project> approved_;
    const Json reported_;
    QString fileId_;
    QPromise<void> promise_;
    Step step_ = Step::building;
    std::stop_source stop_;
    QFuture<QByteArray> build_;
    bool inStep_ = false;
    bool stopAsked_ = false;
};

}  // namespace

QString lockedFileId(const Project& project) {
    return "report_" + project.id + "_v" + QString::number(project.reportVersion);
}

QString reportFileName(const Project& project) {
    const QString base = project.jobNumber.isEmpty() ? QStringLiteral("report") : project.jobNumber;
    return base + " kestrova v" + QString::number(project.reportVersion) + ".pdf";
}

QFuture<void> approveReport(AppState& state, const Project& project, Approval approval) {
    return std::make_shared<ApprovalRun>(state, project, std::move(approval))->start();
}

void stopApproval(AppState& state, const QString& projectId) {
    state.stopApproving(projectId);
}

}  // namespace kestrova
