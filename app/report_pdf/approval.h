#pragma once

#include <QFuture>
#include <QString>
#include <stdexcept>

#include "app_state/app_state.h"
#include "models/project.h"

namespace kestrova {

// The id under which the approved PDF of the project's current report version is kept among
// the photo files: "report_" + id + "_v" + version.
QString lockedFileId(const Project& project);
// The name a report is printed or saved under: the job number, or "report" when there is
// none, + " kestrova v" + version + ".pdf".
QString reportFileName(const Project& project);

// An approval that did not happen; the message says which step failed and why.
class ApprovalError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// An approval that was stopped (stopApproval, or the state went) before it was done.
class ApprovalStopped : public ApprovalError {
  public:
    using ApprovalError::ApprovalError;
};

// Signs off the project's current report version, all or nothing:
//   1. the approved report (A4) is built from a copy of the project that carries the approval
//      and the approved status, away from the window;
//   2. its bytes are stored under lockedFileId (through a temporary file);
//   3. the copy is saved as the project's document;
//   4. only then does the project in memory take the approval and the approved status, and
//      is saved again (the same content, stamped anew) so that every listener hears of it.
//
// While it runs the state knows the job as being approved (AppState::approving); a second
// approval of the job fails at once with ApprovalError and changes nothing. After each step
// the project in memory must still be the copy the report was made from (but for its
// approval, status and stamp): a job changed meanwhile is not approved, since the stored
// report would not show what is locked.
//
// On a failure the future fails with ApprovalError and the project stays a draft: in memory
// (never touched), and on disk (the draft is written again when the approved copy may have
// reached it, or when the job was changed meanwhile). Nothing is left under lockedFileId.
// The project is looked up by id at each step, so the caller's reference may go.
QFuture<void> approveReport(AppState& state, const Project& project, Approval approval);

// Stops the approval of the job under way, if there is one, at whatever step it is: a report
// being built stops, and is no longer built from the state when this returns; what was stored
// is taken back as a failure is. Its future then fails with ApprovalStopped. The state stops
// every approval still under way the same way when it goes: the job stays a draft once the
// store has finished what was asked of it.
void stopApproval(AppState& state, const QString& projectId);

}  // namespace kestrova
