#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include "demo/demo.h"
#include "fakes.h"
#include "models/futures.h"
#include "report_pdf/approval.h"
#include "screens/report_screen/approval_dialog_model.h"
#include "screens/report_screen/report_screen.h"

namespace kestrova::testing {

// The report screen over a harness, and what the tests look at on disk.
class ReportFixture : public ::testing::Test {
  protected:
    ReportScreen& show(Project& project) {
        return h.show(std::make_unique<ReportScreen>(*h.scope, project));
    }
    // Waits until the preview has its document (or failed to get it).
    static bool previewSettled(ReportScreen& screen) {
        return QTest::qWaitFor([&] { return !screen.preview()->loading(); }, 60000);
    }
    // The next approval dialog is answered as a user would: the signature typed, the box
    // ticked, "Approve and lock" pressed.
    void scriptApproval(const QString& signature = QStringLiteral("  J. Citizen ")) {
        h.dialogs->answerWith([signature](DialogRequest& request) {
            auto* model = qobject_cast<ApprovalDialogModel*>(request.model.get());
            model->setQualification(" CPEng ");
            model->setSignature(signature);
            model->setReviewed(true);
            return QVariant(model->answer());
        });
    }
    // The project as its document on disk holds it.
    Project stored(const Project& project) const {
        QFile file(h.store->docPath("project_" + project.id));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return projectFromDocument(file.readAll().toStdString());
    }
    // The files of the photos folder that belong to the approved report of this version,
    // temporary ones included.
    QStringList reportFiles(const Project& project) const {
        return QDir(h.dir.file("photos"))
            .entryList({lockedFileId(project) + "*"}, QDir::Files | QDir::Hidden);
    }
    QString message() const { return h.scope->messages()->text(); }

    Harness h;
};

}  // namespace kestrova::testing
