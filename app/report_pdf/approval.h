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

// Signs off the project's current report version, all or nothing:
//   1. the approved report (A4) is built from a copy of the project that carries the approval
//      and the approved status, away from the window;
//   2. its bytes are stored under lockedFileId (through a temporary file);
//   3. the copy is saved as the project's document;
//   4. only then does the project in memory take the approval and the approved status, and
//      is saved again (the same content, stamped anew) so that every listener hears of it.
//
// On a failure the future fails with ApprovalError and the project stays a draft: in memory
// (never touched), and on disk (a failed save writes the draft again). Nothing is left under
// lockedFileId. The project is looked up by id at the end, so the caller's reference may go.
QFuture<void> approveReport(AppState& state, const Project& project, Approval approval);

}  // namespace kestrova
