#include "report_pdf/approval.h"

#include <QPromise>
#include <exception>
#include <memory>
#include <utility>

#include "report_pdf/report_thread.h"

namespace kestrova {
namespace {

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

// One approval under way: its steps run on the state's thread, each when the one before has
// finished.
class ApprovalRun : public std::enable_shared_from_this<ApprovalRun> {
  public:
    ApprovalRun(AppState& state, const Project& project, Approval approval)
        : state_(state), approved_(std::make_shared<Project>(project)) {
        approved_->approval = std::move(approval);
        approved_->status = ProjectStatus::approved;
        fileId_ = lockedFileId(*approved_);
        promise_.start();
    }

    QFuture<void> start() {
        QFuture<void> result = promise_.future();
        auto self = shared_from_this();
        buildReportInBackground(state_, *approved_)
            .then(&state_, [self](QFuture<QByteArray> built) {
                if (QString error = errorOf(built); !error.isEmpty())
                    return self->fail("the report could not be built: " + error);
                self->store(built.result());
            });
        return result;
    }

  private:
    void store(const QByteArray& pdf) {
        auto self = shared_from_this();
        state_.store().writePhoto(fileId_, pdf).then(&state_, [self](QFuture<void> written) {
            if (QString error = errorOf(written); !error.isEmpty())
                return self->removeFileThenFail("the report could not be stored: " + error);
            self->save();
        });
    }

    void save() {
        auto self = shared_from_this();
        state_.saveProject(*approved_).then(&state_, [self](QFuture<void> saved) {
            if (QString error = errorOf(saved); !error.isEmpty()) {
                // A save that failed late (after its rename) may have left the approved
                // document on disk: the draft in memory is written again.
                if (Project* live = self->state_.projectById(self->approved_->id))
                    AppState::unawaited(self->state_.saveProject(*live));
                return self->removeFileThenFail("the job could not be saved: " + error);
            }
            self->apply();
        });
    }

    void apply() {
        if (Project* live = state_.projectById(approved_->id)) {
            live->approval = approved_->approval;
            live->status = ProjectStatus::approved;
            // Saved again so that every screen hears of it; the content is what is on disk.
            AppState::unawaited(state_.saveProject(*live));
        }
        promise_.finish();
    }

    void removeFileThenFail(const QString& message) {
        auto self = shared_from_this();
        state_.store().deletePhoto(fileId_).then(&state_, [self, message](QFuture<void> removed) {
            const QString error = errorOf(removed);
            self->fail(error.isEmpty()
                           ? message
                           : message + " (and its file could not be removed: " + error + ")");
        });
    }

    void fail(const QString& message) {
        promise_.setException(std::make_exception_ptr(ApprovalError(message.toStdString())));
        promise_.finish();
    }

    AppState& state_;
    std::shared_ptr<Project> approved_;
    QString fileId_;
    QPromise<void> promise_;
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

}  // namespace kestrova
