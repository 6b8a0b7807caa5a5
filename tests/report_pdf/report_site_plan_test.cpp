// Site plans in the report: after the scope, each plan's picture with its pins numbered and a
// legend of them; a plan without a readable picture says so.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>

#include "app_state/app_state.h"
#include "demo/demo.h"
#include "models/futures.h"
#include "models/site_plan_painter.h"
#include "pdf_text.h"
#include "report_pdf/report_pdf.h"
#include "store/store.h"
#include "support/temp_dir.h"
#include "templates/templates.h"

namespace kestrova {
namespace {

using testing::flatten;
using testing::PdfText;
using testing::readPdf;
using testing::TempDir;

// A line drawing: white with a frame and a few walls.
QByteArray drawingPng(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawRect(image.rect().adjusted(20, 20, -20, -20));
    painter.drawLine(size.width() / 3, 20, size.width() / 3, size.height() - 20);
    painter.drawLine(20, size.height() / 2, size.width() - 20, size.height() / 2);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class ReportSitePlans : public ::testing::Test {
  protected:
    void SetUp() override {
        state = AppState::load(std::shared_ptr<Store>(openStoreAt(dir.path())), builtInTemplates());
        Project example = exampleProject();
        example.visitDate = DateTime::fromFields(2025, 3, 5, 9, 30);
        auto owned = std::make_unique<Project>(std::move(example));
        project = owned.get();
        await(state->addProject(std::move(owned)));
    }

    Structure& structure(const QString& name) {
        for (Structure* s : project->structures())
            if (s->name == name) return *s;
        throw std::runtime_error("no such structure");
    }

    // A plan whose picture file holds the bytes; none written when bytes is null.
    SitePlan& plan(const QString& name, const QByteArray& bytes) {
        SitePlan& p = project->sitePlans.append(SitePlan{});
        p.name = name;
        p.fileId = "plan-" + QString::number(project->sitePlans.size());
        if (!bytes.isNull()) {
            QDir(dir.path()).mkpath("photos");
            QFile file(dir.file("photos/" + p.fileId + ".jpg"));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        return p;
    }

    QByteArray pdfBytes() { return buildReportPdf(JobSources::of(*state, *project), *project); }

    TempDir dir;
    std::unique_ptr<AppState> state;
    Project* project = nullptr;
};

TEST_F(ReportSitePlans, EachPlanFollowsTheScopeWithItsLegendInJobOrder) {
    SitePlan& yard = plan("Pipe rack yard", drawingPng({1600, 1000}));
    // Placed in another order than the job's: numbered as the job lists them. P2's pin lies
    // off the picture and is left out.
    yard.pins.append(SitePin{structure("PS-04").id, 0.9, 0.2});
    yard.pins.append(SitePin{structure("P2").id, 1.4, 0.5});
    yard.pins.append(SitePin{structure("P1").id, 0.25, 0.75});
    yard.pins.append(SitePin{"a-structure-since-deleted", 0.5, 0.5});
    SitePlan& gone = plan("Old survey", QByteArray());
    gone.pins.append(SitePin{structure("P2").id, 0.5, 0.5});
    plan("Scanned upside down", "these bytes are no picture");
    // Its header names a size; the picture itself is cut short.
    plan("Cut short", drawingPng({800, 600}).left(80));

    const QByteArray bytes = pdfBytes();
    const PdfText pdf = readPdf(bytes);
    const QString text = flatten(pdf.pages.mid(1).join(' '));
    // In this order; the pins' numbers on the picture read back as text too, so the parts
    // are looked for one after another.
    const QStringList parts = {
        "1 Scope and method",
        "Site plan: Pipe rack yard",
        "Done In progress Not started Flag: one or more results flagged",
        "No. Area / Structure Status Flags 1 Pipe rack 1 / P1 Done 6 "
        "2 Line 12 supports / PS-04 In progress 1 Site plan: Old survey "
        "The picture of this plan is missing. "
        "No. Area / Structure Status Flags 1 Pipe rack 1 / P2 In progress - "
        "Site plan: Scanned upside down The picture of this plan could not be read. "
        "No structures are placed on this plan.",
        "Site plan: Cut short The picture of this plan could not be read. "
        "No structures are placed on this plan.",
        "2 Equipment",
        // The later sections keep their numbers.
        "3 Summary",
        "4 Findings",
        "5 Tests not done",
    };
    qsizetype at = 0;
    for (const QString& part : parts) {
        const qsizetype found = text.indexOf(part, at);
        EXPECT_GE(found, at) << part.toStdString() << "\n" << text.toStdString();
        if (found >= 0) at = found + part.size();
    }
    EXPECT_TRUE(text.contains("(see section 5)"));
    EXPECT_EQ(text.count("Site plan: "), 4);

    // The one readable picture is embedded once; the done pin's green is on its page.
    EXPECT_EQ(bytes.count("/Subtype /Image"), 1);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    ASSERT_EQ(document.status(), QPdfDocument::Status::Ready);
    int page = 1;
    while (page < document.pageCount() &&
           !document.getAllText(page).text().contains("Pipe rack yard"))
        ++page;
    const QImage rendered = document.render(page, QSize(595, 842) * 2);
    int green = 0, blue = 0;
    const QColor done = pinColor(PlanStatus::done), progress = pinColor(PlanStatus::inProgress);
    for (int y = 0; y < rendered.height(); ++y) {
        for (int x = 0; x < rendered.width(); ++x) {
            const QColor c = rendered.pixelColor(x, y);
            const auto near = [&c](const QColor& k) {
                return std::abs(c.red() - k.red()) + std::abs(c.green() - k.green()) +
                           std::abs(c.blue() - k.blue()) <
                       40;
            };
            green += near(done);
            blue += near(progress);
        }
    }
    EXPECT_GT(green, 100);
    EXPECT_GT(blue, 100);
}

}  // namespace
}  // namespace kestrova
