/*
 * Tests the report that buildReportPdf makes, by reading the PDF's text back through readPdf and
 * flatten and checking the cover, the body's sections, the footers, the draft mark, page sizes,
 * embedded fonts, photos, long tables and the follow-up changes section. The ReportPdf fixture
 * opens a store in a temporary folder and loads an AppState with the built-in templates. Each test
 * first hands its project to that state through add or example, since the report reads the job's
 * photos and templates through JobSources::of(*state, p). body drops the cover page, so body
 * checks start at section 1.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include "app_state/next_visit.h"
#include "demo/demo.h"
#include "models/futures.h"
#include "pdf_text.h"
#include "report_pdf/report_content.h"
#include "report_pdf/report_fonts.h"
#include "report_pdf/report_pdf.h"
#include "support/printers.h"
#include "support/temp_dir.h"
#include "templates/templates.h"

namespace kestrova {
namespace {

using testing::flatten;
using testing::PdfText;
using testing::readPdf;
using testing::TempDir;

const QSizeF kA4(595, 842);  // page boxes are written in whole points
const QSizeF kA3(842, 1191);
// Joins the parts of the footer and of some headings, e.g. "EX-001 · Report version 1".
const QString kDot = QString::fromUtf8(" · ");

// A Y/N/NA question; with flagYes the answer "Y" raises a flag, and with false (as "Fine" below)
// no answer flags.
Block yesNo(const QString& id, const QString& label, bool flagYes = true) {
    Block b(BlockKind::yesNoNa, id);
    b.label = label;
    b.options = {"Y", "N", "NA"};
    if (flagYes) b.flagAnswer = "Y";
    return b;
}

// Marked repeatable so one structure can hold several records of the same template, as the test of
// key flagged items adds "one" twice. No version is set here; the saved copy's version comes from
// save.
TestTemplate makeTemplate(const QString& id, const QString& name, std::vector<Block> blocks,
                          const QString& description = {}) {
    TestTemplate t;
    t.id = id;
    t.name = name;
    t.description = description;
    t.repeatable = true;
    t.blocks = std::move(blocks);
    return t;
}

// Copies the template's id and version into the record, so the report can tell version 1 from
// version 2 of one template. Every record is marked complete.
TestRecord& addRecord(Structure& s, const TestTemplate& t, Json values, const QString& label = {}) {
    TestRecord& r = s.records.append(TestRecord{});
    r.templateId = t.id;
    r.templateVersion = t.version;
    r.label = label;
    r.values() = std::move(values);
    r.complete = true;
    return r;
}

// Each call appends a new area, even when the area's name is one already used.
Structure& addStructure(Project& p, const QString& area, const QString& name, const QString& type) {
    Area& a = p.areas.append(Area{});
    a.name = area;
    Structure& s = a.structures.append(Structure{});
    s.name = name;
    s.type = type;
    return s;
}

// A plain fill is enough for a photo that decodes; its size only sets the crop that makes the
// tile.
QByteArray jpeg(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter(&image).fillRect(image.rect(), QColor(120, 130, 140));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

// The text between two markers (after the first, before the second).
QString between(const QString& text, const QString& from, const QString& to) {
    // The end marker is searched for from the start marker on, so a `to` that only occurs before
    // `from` is not found. Either marker missing gives an empty string; between("a X b Y c", "X",
    // "Y") gives " b ".
    const qsizetype start = text.indexOf(from);
    const qsizetype end = text.indexOf(to, start);
    if (start < 0 || end < 0) return {};
    return text.mid(start + from.size(), end - start - from.size());
}

class ReportPdf : public ::testing::Test {
  protected:
    void SetUp() override {
        state = AppState::load(std::shared_ptr<Store>(openStoreAt(dir.path())), builtInTemplates());
    }

    // The project is moved into a unique_ptr before addProject takes it, and the reference kept is
    // to that same object, so tests can still change the job after adding it.
    Project& add(Project project) {
        auto owned = std::make_unique<Project>(std::move(project));
        Project& added = *owned;
        await(state->addProject(std::move(owned)));
        return added;
    }
    // A fixed visit date makes the cover and scope read 05/03/2025 whatever day the test runs.
    Project& example() {
        Project p = exampleProject();
        p.visitDate = DateTime::fromFields(2025, 3, 5, 9, 30);
        return add(std::move(p));
    }
    // The template returned is the stored one, with the version the state gave it (2 on the second
    // save of one id).
    const TestTemplate& save(const TestTemplate& t) { return *await(state->saveTemplate(t)); }

    QByteArray pdfBytes(const Project& p, PageFormat format = PageFormat::a4) {
        return buildReportPdf(JobSources::of(*state, p), p, format);
    }
    PdfText report(const Project& p, PageFormat format = PageFormat::a4) {
        return readPdf(pdfBytes(p, format));
    }
    // The body's text, pages joined.
    static QString body(const PdfText& pdf) { return flatten(pdf.pages.mid(1).join(' ')); }

    // Declared before state, so state is destroyed before the temporary folder its store opened is
    // removed.
    TempDir dir;
    std::unique_ptr<AppState> state;
};

TEST_F(ReportPdf, TheExampleJobAsADraft) {
    const PdfText pdf = report(example());
    ASSERT_GE(pdf.pageCount(), 3);
    for (const QSizeF& size : pdf.sizes) EXPECT_EQ(size, kA4);
    // The title is the product name and the job number.
    EXPECT_EQ(pdf.title, "Kestrova EX-001");

    const QString cover = flatten(pdf.pages[0]);
    for (const QString& row : QStringList{
             "Kestrova Report Pipe rack pedestals (example)", "Job number EX-001",
             "Client Example Energy Pty Ltd", "Site 1 Example Road, Altona VIC",
             "Inspection date 05/03/2025", "Weather Fine, 18 °C", "Areas / structures 2 / 3",
             "Report version 1", "Status Draft for engineer review",
             "Not yet approved. This draft must be reviewed and approved by the engineer before "
             "issue.",
             "This app is an aid to recording and reporting. It does not replace engineering "
             "judgement."})
        EXPECT_TRUE(cover.contains(row)) << row.toStdString();
    // The cover carries no page footer.
    EXPECT_FALSE(cover.contains("Page "));

    const QString text = body(pdf);
    EXPECT_TRUE(text.startsWith(
        "1 Scope and method 3 structure(s) in 2 area(s) were inspected on 05/03/2025. 10 of 17 "
        "planned tests were completed; 2 were not done (see section 5)."));
    // One bullet per template used, in the order first met.
    qsizetype at = 0;
    // `found > at` makes each bullet come after the one before; max keeps `at` from moving back to
    // -1 when a bullet is missing, so one miss does not hide a later wrong order.
    for (const QString& bullet : QStringList{
             "Safety check: Before starting work at each structure.",
             "Photo set:", "Geometry and alignment:", "Check for cracking:", "Surface condition:",
             "Schmidt hammer:", "Anchor bolt inspection:", "Pipe condition 2 Equipment"}) {
        const qsizetype found = text.indexOf(bullet, at);
        EXPECT_GT(found, at) << bullet.toStdString();
        at = std::max(at, found);
    }
    for (const QString& part : QStringList{
             "2 Equipment Proceq Original Schmidt N s/n 12345 (calibrated 03/2026) Hilti PS 300 "
             "Ferroscan s/n 67890 Crack comparator card, level, tape 3 Summary",
             "Area Structure Type Tests done Flags Key flagged items Pipe rack 1 P1 Concrete "
             "pedestal 7/7 6 Vertical cracks, Cracks around anchor bolts, Crack width, "
             "Horizontal cracks Pipe rack 1 P2 Concrete pedestal 1/6 - Line 12 supports PS-04 "
             "Pipe support 2/4 1 Corrosion under pipe support (CUPS) 4 Findings Pipe rack 1",
             "P1 Concrete pedestal Grid A/1" + kDot + "Exposure B1 Safety check Item Result Note",
             "Check for cracking" + kDot + "Crack 1 Item Result Note Vertical cracks Yes FLAG",
             "Crack width 0.6 mm FLAG Major (> 0.5 mm)", "Crack width 0.15 mm Minor (< 0.2 mm)",
             "Example photo Photo P1-1: Structure ID",
             "Example photo Photo P1-9: Crack close-up 0.6 mm at widest, card in frame",
             "PS-04 Pipe support Line 12, chainage 140 m Safety check",
             "5 Tests not done Structure Test Status Reason "
             "Pipe rack 1 / P2 Photo set Not started "
             "Pipe rack 1 / P2 Geometry and alignment In progress "
             "Pipe rack 1 / P2 Check for cracking Not started "
             "Pipe rack 1 / P2 Surface condition Not started "
             "Pipe rack 1 / P2 Concrete scanner Not done (reason given) Scanner battery flat; "
             "return visit "
             "Line 12 supports / PS-04 Photo set Not started "
             "Line 12 supports / PS-04 Surrounding environment Skipped "
             "This app is an aid to recording and reporting. It does not replace engineering "
             "judgement."})
        EXPECT_TRUE(text.contains(part)) << part.toStdString();
    // Each of the example job's nine photos is drawn as the example box, and the scope section
    // appears only once, however many pages it spans.
    EXPECT_EQ(text.count("Example photo"), 9);
    EXPECT_EQ(text.count("Scope and method"), 1);

    // Pages are counted from one in the footer, hence i + 1; the cover is skipped for the footer
    // but must still end with the mark.
    for (int i = 0; i < pdf.pageCount(); ++i) {
        const QString page = flatten(pdf.pages[i]);
        // The mark is painted over everything else, so its text comes last.
        EXPECT_TRUE(page.endsWith("DRAFT")) << "page " << i + 1;
        if (i == 0) continue;
        EXPECT_TRUE(page.contains("EX-001" + kDot + "Report version 1" + kDot +
                                  "DRAFT, not for issue Page " + QString::number(i + 1) + " of " +
                                  QString::number(pdf.pageCount())))
            << "page " << i + 1;
    }
}

TEST_F(ReportPdf, AnApprovedJobShowsItsApprovalAndNoDraftMark) {
    Project& p = example();
    p.status = ProjectStatus::approved;
    p.reportVersion = 2;
    // The approval's fields come back on the cover as "Engineer approval D. Smith Name Dana Smith
    // Qualification CPEng Date 07/04/2025".
    p.approval = Approval{"Dana Smith", "CPEng", "D. Smith", DateTime::fromFields(2025, 4, 7)};
    const QByteArray bytes = pdfBytes(p);
    const PdfText pdf = readPdf(bytes);

    const QString cover = flatten(pdf.pages[0]);
    EXPECT_TRUE(
        cover.contains("Status Approved Engineer approval D. Smith Name Dana Smith "
                       "Qualification CPEng Date 07/04/2025 This app is an aid"));
    EXPECT_FALSE(cover.contains("Not yet approved"));
    // With an approval, the footer ends with the approval date where a draft's footer names the
    // draft.
    for (int i = 1; i < pdf.pageCount(); ++i)
        EXPECT_TRUE(flatten(pdf.pages[i])
                        .endsWith("EX-001" + kDot + "Report version 2" + kDot +
                                  "Approved 07/04/2025 Page " + QString::number(i + 1) + " of " +
                                  QString::number(pdf.pageCount())))
            << "page " << i + 1;
    EXPECT_FALSE(pdf.pages.join(' ').contains("DRAFT"));

    // The three faces travel inside the file.
    EXPECT_EQ(bytes.count("/FontFile2"), 3);
    // The trailing newline stops "/LiberationSans" from matching inside the bold or italic name.
    for (const char* name : {"/BaseFont /LiberationSans\n", "/BaseFont /LiberationSans-Bold\n",
                             "/BaseFont /LiberationSans-Italic\n"})
        EXPECT_TRUE(bytes.contains(name)) << name;
}

// Status approved alone is not enough: with no approval recorded the cover, every page's mark and
// the footer all read as a draft.
TEST_F(ReportPdf, ApprovedWithoutAnApprovalIsDrawnAsADraft) {
    Project& p = example();
    p.status = ProjectStatus::approved;
    const PdfText pdf = report(p);
    EXPECT_TRUE(flatten(pdf.pages[0]).contains("Status Draft for engineer review"));
    EXPECT_TRUE(flatten(pdf.pages[0]).contains("Not yet approved."));
    for (const QString& page : pdf.pages) EXPECT_TRUE(flatten(page).endsWith("DRAFT"));
    EXPECT_TRUE(pdf.pages[1].contains("DRAFT, not for issue"));
}

// With no date, no areas and no job number, every empty field on the cover reads "-", and the body
// is still one page.
TEST_F(ReportPdf, AJobWithNoAreasAndNoDateIsACoverAndOneBodyPage) {
    Project empty;
    empty.visitDate = std::nullopt;
    const PdfText pdf = report(add(std::move(empty)));
    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_TRUE(flatten(pdf.pages[0])
                    .startsWith("Kestrova Report Untitled project Job number - Client - Site - "
                                "Inspection date - Weather - Areas / structures 0 / 0"));
    // Without a job number the footer starts with its separator.
    EXPECT_EQ(body(pdf).toStdString(),
              ("1 Scope and method 0 structure(s) in 0 area(s) were inspected on -. 0 of 0 "
               "planned tests were completed. 3 Summary Area Structure Type Tests done Flags Key "
               "flagged items 4 Findings 5 Tests not done All planned tests were completed. This "
               "app is an aid to recording and reporting. It does not replace engineering "
               "judgement." +
               kDot + "Report version 1" + kDot + "DRAFT, not for issue Page 2 of 2 DRAFT")
                  .toStdString());
}

TEST_F(ReportPdf, TwoVersionsOfATemplateGiveOneBulletWhereFirstMetWithTheLastVersion) {
    const TestTemplate& v1 =
        save(makeTemplate("rust", "Rust survey", {yesNo("a", "Rust")}, "first"));
    // The copy keeps version 1's id and version whatever the second save does to the template the
    // reference points at.
    const TestTemplate first = v1;
    const TestTemplate& v2 =
        save(makeTemplate("rust", "Rust survey rev", {yesNo("a", "Rust")}, "second"));
    ASSERT_EQ(v2.version, 2);
    Project p;
    Structure& s = addStructure(p, "Area", "S1", "Wall");
    // Records in the order v1, safety, v2: the rust bullet must stand first, where version 1 was
    // met, yet show version 2's name and description.
    addRecord(s, first, Json::object());
    addRecord(s, *state->templates().value("safety"), Json::object());
    addRecord(s, v2, Json::object());
    // No test was skipped, so the scope sentence ends at "completed." and the bullets run up to
    // the summary.
    const QString scope = between(body(report(add(std::move(p)))), "completed.", "3 Summary");
    EXPECT_EQ(scope.trimmed(),
              "Rust survey rev: second Safety check: Before starting work at each structure.");
}

TEST_F(ReportPdf, KeyFlaggedItemsDropPrefixesAndRepeatsAndKeepTheFirstFour) {
    const TestTemplate& one = save(makeTemplate("one", "One", {yesNo("a", "A: x")}));
    const TestTemplate& two =
        save(makeTemplate("two", "Two",
                          {yesNo("b", "B"), yesNo("c", "C: y"), yesNo("d", "D: z"),
                           yesNo("e", "E: w"), yesNo("f", "Fine", false)}));
    Project p;
    Structure& s = addStructure(p, "North", "S1", "Wall");
    // Six flags: "a" once in each record of "one" plus b, c, d and e; "Fine" answered N never
    // flags. The key items drop the "A: " style prefixes and the repeat of "x", then keep the
    // first four, x, B, y, z, so "w" is left out.
    addRecord(s, one, {{"a", "Y"}});
    addRecord(s, one, {{"a", "Y"}}, "again");
    addRecord(s, two, {{"b", "Y"}, {"c", "Y"}, {"d", "Y"}, {"e", "Y"}, {"f", "N"}});
    const QString text = body(report(add(std::move(p))));
    EXPECT_TRUE(text.contains("North S1 Wall 0/0 6 x, B, y, z 4 Findings")) << text.toStdString();
    // A flag line with an empty note reads FLAG alone; an ok line leaves its note empty.
    EXPECT_TRUE(
        text.contains("Two Item Result Note B Yes FLAG C: y Yes FLAG D: z Yes FLAG "
                      "E: w Yes FLAG Fine No 5 Tests not done"));

    // Only the text up to the first ": " is dropped: "Note:x" has no space and stays whole, "a: b:
    // c" keeps "b: c"; no labels give an empty string.
    const std::vector<std::pair<QStringList, QString>> cases = {
        {{"A: x", "A: x", "B", "C: y", "D: z", "E: w"}, "x, B, y, z"},
        {{"Note:x", "a: b: c", "Beam: Cover"}, "Note:x, b: c, Cover"},
        {{}, ""},
    };
    for (const auto& [labels, expected] : cases)
        EXPECT_EQ(report::keyFlaggedItems(labels), expected) << labels.join('|').toStdString();
}

TEST_F(ReportPdf, PhotosAreDrawnFromTheirFilesOrAsTheExampleBox) {
    const TestTemplate& crack = *state->templates().value("cracking");
    Project& p = add(Project{});
    Structure& s = addStructure(p, "Area", "", "Column");
    const TestRecord& record = addRecord(s, crack, {{"width", 0.3}}, "Crack 1");
    await(state->addPhoto(p, s, jpeg({2400, 1800})));
    // Stored with bytes that do not decode, so it is drawn as the example box.
    await(state->addPhoto(p, s, "these bytes are no image", QString("photo"), record.id));
    // A file id naming no stored file, and below a photo with no file whose record id matches no
    // record: both are drawn as example boxes, the second under "General" with its caption.
    Photo& missing = s.photos.append(Photo{});
    missing.fileId = "no-such-file";
    missing.recordId = record.id;
    Photo& orphan = s.photos.append(Photo{});
    orphan.fileId = std::nullopt;
    orphan.recordId = QString("gone");
    orphan.caption = "Looking north";
    // A file id that would leave the photos folder names no file.
    Photo& refused = s.photos.append(Photo{});
    refused.fileId = "../outside.jpg";

    const QByteArray bytes = pdfBytes(p);
    const QString text = body(readPdf(bytes));
    EXPECT_TRUE(
        text.contains("Photographs Photo (unnamed column)-1: General Example photo "
                      "Photo (unnamed column)-2: Crack close-up Example photo "
                      "Photo (unnamed column)-3: Check for cracking" +
                      kDot +
                      "Crack 1 "
                      "Example photo Photo (unnamed column)-4: General Looking north "
                      "Example photo Photo (unnamed column)-5: General"))
        << text.toStdString();
    // Four boxes, one for each photo that cannot be drawn; only the 2400 x 1800 photo is embedded.
    EXPECT_EQ(text.count("Example photo"), 4);
    // The one decodable photo is embedded once, as JPEG, at the tile's pixels.
    EXPECT_EQ(bytes.count("/Subtype /Image"), 1);
    // The tile's pixel size, which tilePixels also gives.
    EXPECT_TRUE(bytes.contains("/Width 667\n/Height 479\n"));
    EXPECT_TRUE(bytes.contains("/Filter /DCTDecode"));
}

TEST_F(ReportPdf, ALongTableRepeatsItsHeaderRowOnEveryPageItRunsOnto) {
    std::vector<Block> blocks;
    Json values = Json::object();
    for (int i = 1; i <= 150; ++i) {
        Block b(BlockKind::number, QString("n%1").arg(i));
        b.label = QString("Reading %1").arg(i);
        b.unit = "mm";
        // Readings 101 to 150 exceed 100 and are flagged, so the table mixes flagged and plain
        // rows.
        b.flagAbove = 100;
        blocks.push_back(b);
        values[QString("n%1").arg(i).toStdString()] = i;
    }
    const TestTemplate& t = save(makeTemplate("long", "Long series", std::move(blocks)));
    Project p;
    addRecord(addStructure(p, "Area", "S1", "Wall"), t, values);
    const PdfText pdf = report(add(std::move(p)));
    ASSERT_GE(pdf.pageCount(), 5);
    const QString text = body(pdf);
    int pagesWithRows = 0;
    for (int i = 1; i < pdf.pageCount(); ++i) {
        const QString page = flatten(pdf.pages[i]);
        if (!page.contains("Reading ")) continue;
        // Every page after the one the table starts on opens with the header row.
        if (pagesWithRows++ > 0) {
            EXPECT_TRUE(page.startsWith("Item Result Note Reading")) << page.toStdString();
        }
    }
    EXPECT_GE(pagesWithRows, 3);
    // Each row exactly once shows no row is lost or drawn twice at a page break.
    for (int i = 1; i <= 150; ++i) {
        const QString row = QString("Reading %1 %1 mm ").arg(i);
        EXPECT_EQ(text.count(row), 1) << row.toStdString();
    }
    EXPECT_TRUE(text.contains("Reading 101 101 mm FLAG Above 100 mm"));
}

TEST_F(ReportPdf, TextRunningOverPagesIsOnEachPageOnlyWhereItShows) {
    Block description(BlockKind::text, "t");
    description.label = "Site description";
    description.multiline = true;
    const TestTemplate& t = save(makeTemplate("desc", "Description test", {description}));
    QStringList words;
    for (int i = 1; i <= 600; ++i) words << QString("Word%1 of a long description;").arg(i);
    QStringList notes;
    for (int i = 1; i <= 120; ++i) notes << QString("Note line %1.").arg(i);
    Project p;
    Structure& s = addStructure(p, "Area", "S1", "Wall");
    s.notes = notes.join('\n');
    addRecord(s, t, {{"t", words.join(' ').toStdString()}});
    const PdfText pdf = report(add(std::move(p)));

    // Each line is drawn on one page only: none is hidden under the clip of another page.
    const QString text = body(pdf);
    // " of" after the number keeps "Word1 of" from matching Word10 to Word19 or Word100, and the
    // full stop does the same for note lines; ASSERT stops at the first miss instead of reporting
    // hundreds.
    for (int i = 1; i <= 600; ++i) ASSERT_EQ(text.count(QString("Word%1 of").arg(i)), 1) << i;
    for (int i = 1; i <= 120; ++i) ASSERT_EQ(text.count(QString("Note line %1.").arg(i)), 1) << i;
    // The row runs over pages with its label at the top of its first page.
    int pagesWithWords = 0;
    for (const QString& page : pdf.pages) {
        if (!page.contains("Word")) continue;
        // Only the first page holding the text must show the row's label before its first word.
        if (pagesWithWords++ == 0) {
            EXPECT_TRUE(page.contains("Site description Word1 of"));
        }
    }
    EXPECT_GE(pagesWithWords, 3);
}

TEST_F(ReportPdf, A3PagesAreA3) {
    const PdfText pdf = report(example(), PageFormat::a3);
    ASSERT_GE(pdf.pageCount(), 2);
    for (const QSizeF& size : pdf.sizes) EXPECT_EQ(size, kA3);
    // Format names match in either case; a name with no format gives nullopt.
    EXPECT_EQ(pageFormatNamed("a3"), PageFormat::a3);
    EXPECT_EQ(pageFormatNamed("A4"), PageFormat::a4);
    EXPECT_EQ(pageFormatNamed("Letter"), std::nullopt);
}

TEST(ReportFonts, AFontThatCannotBeReadFailsTheBuild) {
    TempDir dir;
    const QString folder = dir.path() + "/";
    // FAIL inside the try fails the test if load returns; a ReportError must name the missing
    // regular face.
    try {
        ReportFonts::load(folder);
        FAIL() << "loaded fonts from an empty folder";
    } catch (const ReportError& e) {
        EXPECT_TRUE(QString(e.what()).contains("LiberationSans-Regular.ttf")) << e.what();
    }
    // A file of that name that is not a font is also refused.
    testing::writeAll(folder + "LiberationSans-Regular.ttf", "not a font");
    EXPECT_THROW(ReportFonts::load(folder), ReportError);
    QFile::remove(folder + "LiberationSans-Regular.ttf");
    // With a real regular face in place, the error moves on to the bold face, so the regular face
    // is checked first.
    ASSERT_TRUE(QFile::copy(kFontAssets + "LiberationSans-Regular.ttf",
                            folder + "LiberationSans-Regular.ttf"));
    try {
        ReportFonts::load(folder);
        FAIL() << "loaded fonts without a bold face";
    } catch (const ReportError& e) {
        EXPECT_TRUE(QString(e.what()).contains("LiberationSans-Bold.ttf")) << e.what();
    }
}

TEST_F(ReportPdf, AFollowUpJobHasTheChangesSinceTheLastVisitAfterTheSummary) {
    Project& earlier = example();
    // The new job is only used after its save has finished.
    const StartedVisit started = startNextVisit(*state, earlier);
    await(started.saved);
    Project& job = started.project;
    Structure& p1 = *job.structures()[0];
    const TestTemplate& cracking = *state->templates().value("cracking");
    // Against the earlier P1: vertical cracks go from Y to N and the width from 0.6 to 0.3 mm,
    // both cleared, while diagonal cracks become a new flag in a second record.
    state->newRecord(job, p1, cracking).values() =
        Json::parse(R"({"vertical":"N","bolts":"Y","width":0.3})");
    state->newRecord(job, p1, cracking).values() = Json::parse(R"({"diagonal":"Y"})");
    // Skipping the last planned test of the second structure gives the scope's "1 were not done".
    job.structures()[1]->plan.back().decision = PlanDecision::skipped;

    QString text = body(report(job));
    const qsizetype changes = text.indexOf(
        "4 Changes since the inspection of 05/03/2025 "
        "Structure Test Item Before After Change");
    // The changes section sits between the summary and the findings, pushing findings to 5 and
    // tests not done to 6, and the scope's reference follows to section 6.
    ASSERT_GT(changes, text.indexOf("3 Summary"));
    EXPECT_LT(changes, text.indexOf("5 Findings"));
    EXPECT_LT(text.indexOf("5 Findings"), text.indexOf("6 Tests not done"));
    EXPECT_TRUE(text.contains("; 1 were not done (see section 6)."));
    const QString section = between(text, "Before After Change", "5 Findings");
    for (const char* row : {"Vertical cracks Yes No cleared", "Crack width 0.6 mm 0.3 mm cleared",
                            "Diagonal cracks No Yes new flag"})
        EXPECT_TRUE(section.contains(row)) << row << " in " << section.toStdString();
    // Each of the three change rows names its structure.
    EXPECT_EQ(section.count("Pipe rack 1 / P1"), 3);

    // The earlier job gone: the section says it is not here.
    await(state->deleteProject(earlier));
    text = body(report(job));
    EXPECT_TRUE(
        text.contains("4 Changes since the earlier inspection The earlier visit is not "
                      "here: its job is not in this data folder. 5 Findings"));
}

}  // namespace
}  // namespace kestrova
