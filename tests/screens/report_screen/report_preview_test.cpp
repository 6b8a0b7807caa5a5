// The preview's document: the stored PDF of an approved version exactly as stored, a built
// one otherwise (and in place of a stored file that is missing or empty), the failures shown
// in place of the pages; and its pages drawn away from the window.
#include "report_fixture.h"

#include "platform/pdf_pages.h"
#include "report_pdf/report_pdf.h"
#include "screens/report_screen/pdf_renderer.h"

namespace kestrova {
namespace {

using Call = testing::FaultyFileLayer::Call;

// Each test gets a fresh harness from the fixture, so jobs, files and the injected read faults of
// one test never reach another.
class ReportPreviewTest : public testing::ReportFixture {
  protected:
    // The example job marked approved, as a job approved in an earlier run is loaded.
    Project& approvedJob() {
        Project job = exampleProject();
        job.status = ProjectStatus::approved;
        // Status and approval are set by hand rather than by approving, so no PDF is stored under
        // the job's locked id; each test writes one itself or leaves it absent.
        job.approval = Approval{"Ann Lee", "CPEng", "Ann Lee", DateTime::now()};
        return h.add(std::move(job));
    }
};

TEST_F(ReportPreviewTest, ApprovedJobShowsItsStoredPdfWhateverTheFormat) {
    Project& job = approvedJob();
    // Stored in A3, which the A4 chosen first does not change.
    const QByteArray storedPdf = buildReportPdf(JobSources::of(*h.state, job), job, PageFormat::a3);
    // The stored copy lives in the photo store under the id lockedFileId gives for this version,
    // so writing it there makes it the approved report the screen looks for.
    await(h.store->writePhoto(lockedFileId(job), storedPdf));
    ReportScreen& screen = show(job);
    ASSERT_TRUE(previewSettled(screen));
    EXPECT_EQ(screen.preview()->error(), "");
    EXPECT_EQ(screen.preview()->bytes(), storedPdf);
    // The page count matching the stored file's own count shows the pages were drawn from the
    // stored bytes and not from a rebuilt report.
    EXPECT_EQ(screen.preview()->pages()->pageCount(), PdfPages(storedPdf).count());

    // Moving to A3 and back to A4 must leave the bytes as stored: the test expects an approved
    // version's document not to be rebuilt for a format.
    screen.preview()->setFormat("A3");
    screen.preview()->setFormat("A4");
    ASSERT_TRUE(previewSettled(screen));
    EXPECT_EQ(screen.preview()->bytes(), storedPdf);
}

TEST_F(ReportPreviewTest, MissingOrEmptyStoredPdfIsBuiltAfresh) {
    // With empty false nothing is written, so the file is missing; with true an empty file is
    // stored, and both must fall back to a built report.
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty" : "missing");
        Project& job = approvedJob();
        if (empty) await(h.store->writePhoto(lockedFileId(job), {}));
        ReportScreen& screen = show(job);
        ASSERT_TRUE(previewSettled(screen));
        EXPECT_EQ(screen.preview()->error(), "");
        EXPECT_TRUE(screen.preview()->bytes().startsWith("%PDF"));
        EXPECT_GT(screen.preview()->pages()->pageCount(), 1);
        // Closing the screen before the next case keeps one report screen per case on the
        // navigator.
        h.scope->navigator()->close(&screen);
    }
}

TEST_F(ReportPreviewTest, FailuresShowInPlaceOfThePages) {
    struct Case {
        const char* name;
        QByteArray stored;
        bool readFails;
        QString error;
    };
    const Case cases[] = {
        {"the stored file cannot be read", "%PDF-1.4", true,
         "The approved report could not be read: "},
        {"the stored file is not a PDF", "not a pdf at all", false,
         "The report could not be read as a PDF."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project& job = approvedJob();
        await(h.store->writePhoto(lockedFileId(job), c.stored));
        // The stored bytes begin like a PDF, so in this case only the failed read of a path
        // containing "report_" can give the error.
        if (c.readFails) h.io->failNext(Call::readFile, EIO, 1, -1, "report_");
        ReportScreen& screen = show(job);
        ASSERT_TRUE(previewSettled(screen));
        // Faults are cleared once the preview has settled, so later reads in the test and its
        // teardown succeed.
        h.io->clear();
        EXPECT_TRUE(screen.preview()->error().startsWith(c.error))
            << screen.preview()->error().toStdString();
        // On a failure the preview holds no bytes and no pages; only the error text is shown.
        EXPECT_TRUE(screen.preview()->bytes().isEmpty());
        EXPECT_EQ(screen.preview()->pages()->pageCount(), 0);
        h.scope->navigator()->close(&screen);
    }
}

TEST_F(ReportPreviewTest, ChoosingA3BuildsTheDraftInA3) {
    ReportScreen& screen = show(h.add(exampleProject()));
    ASSERT_TRUE(previewSettled(screen));
    // The first draft is A4: its page height over width is 297 mm over 210 mm, about 1.41.
    EXPECT_NEAR(screen.preview()->pages()->pageAspect(0), 297.0 / 210.0, 0.01);
    const QByteArray a4 = screen.preview()->bytes();
    screen.preview()->setFormat("A3");
    EXPECT_TRUE(screen.preview()->loading());
    ASSERT_TRUE(previewSettled(screen));
    EXPECT_NE(screen.preview()->bytes(), a4);
    // A PDF page width of about 842 points is A3's width (297 mm at 72 points per inch); A4 would
    // give about 595.
    EXPECT_NEAR(PdfPages(screen.preview()->bytes()).pageSize(0).width(), 842, 1);
    // A format that is not offered is ignored and the format already chosen is kept.
    screen.preview()->setFormat("A5");  // not offered
    EXPECT_EQ(screen.preview()->format(), "A3");
}

// The renderer is used on its own, without a screen, and is driven only through its futures.
TEST(PdfRenderer, DrawsPagesAtTheWidthAskedAwayFromTheWindow) {
    testing::Harness h;
    const Project& job = h.add(exampleProject());
    const QByteArray pdf = buildReportPdf(JobSources::of(*h.state, job), job);
    PdfRenderer renderer;
    await(renderer.setDocument(pdf));
    ASSERT_EQ(renderer.pageCount(), PdfPages(pdf).count());
    const QImage page = await(renderer.render(1, 380));
    EXPECT_EQ(page.width(), 380);
    // The height follows the width asked times the page's aspect: an aspect of 297/210 at width
    // 380 gives about 537.
    EXPECT_NEAR(page.height(), 380 * renderer.pageAspect(1), 1);
    // A failed load throws PdfError and drops the earlier document, so no pages remain.
    EXPECT_THROW(await(renderer.setDocument("not a pdf")), PdfError);
    EXPECT_EQ(renderer.pageCount(), 0);
}

}  // namespace
}  // namespace kestrova
