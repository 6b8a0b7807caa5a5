// The project screen's site plans in the assembled program, driven through the accessibility
// tree with the window's own dialogs: plans added from a picture and from a page of a PDF
// drawing, renamed, opened and removed; a file that is no plan refused; files dropped and
// pictures pasted; and what an approved job leaves of it.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "demo/demo.h"
#include "main/navigator.h"
#include "models/futures.h"
#include "screens/screens.h"
#include "window_fixture.h"

namespace kestrova {
namespace {

const QString kExample = QStringLiteral("EX-001 · Pipe rack pedestals (example)");
// The name dialog's field is found by its placeholder text.
const QString kNameField = QStringLiteral("Name (e.g. Site layout, Level 2)");

// A 40×30 picture of one solid colour, encoded as PNG in memory. It is used for files, for the
// clipboard and for direct calls to the state.
QByteArray pngBytes(const QColor& colour) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class SitePlansWindowTest : public testing::ScreenWindow {
  protected:
    // Every test starts with the example job added; `job` refers to it in the state, so it shows
    // what the screens change.
    SitePlansWindowTest() : job(h.add(exampleProject())) {}

    void showJob(QSize size) {
        open(size);
        // Opens the job's screen by pushing it directly, not through its home card.
        h.scope->navigator()->push(screens::project(*h.scope, job));
        ASSERT_TRUE(waitFor(QAccessible::Heading, kExample));
    }
    QString file(const QString& name, const QByteArray& bytes) {
        // The file goes into the fixture's own temp folder. Its name need not match its contents,
        // and the refused "plan.png" relies on that.
        const QString path = files.file(name);
        testing::writeAll(path, bytes);
        return path;
    }
    QString pngFile(const QString& name, const QColor& color) {
        return file(name, pngBytes(color));
    }
    // A PDF drawing of one page in each colour, in order.
    QString pdfFile(const QString& name, const std::vector<QColor>& pages) {
        const QString path = files.file(name);
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A6));
        QPainter painter(&writer);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            // A new page is started only between pages, so a drawing of N colours has exactly N
            // pages.
            if (i > 0) writer.newPage();
            painter.fillRect(QRect(0, 0, writer.width(), writer.height()), pages[i]);
        }
        // Ending the painter finishes the PDF before anything reads the file.
        painter.end();
        return path;
    }
    // The colour in the middle of a plan's stored picture.
    QColor middleOf(const SitePlan& plan) {
        QFile stored(h.store->photoPath(plan.fileId));
        // A missing or undecodable file gives an invalid colour, so the colour checks fail instead
        // of crashing.
        if (!stored.open(QIODevice::ReadOnly)) return {};
        const QImage picture = QImage::fromData(stored.readAll());
        return picture.isNull() ? QColor() : picture.pixelColor(picture.rect().center());
    }
    QStringList storedPictures() const {
        // Counts the files in the store's photos folder, to show pictures being added and deleted.
        return QDir(h.dir.path() + "/photos").entryList(QDir::Files);
    }
    // Answers the name dialog with the name, after checking what it suggested.
    void nameThePlan(const QString& suggested, const QString& name) {
        ASSERT_TRUE(waitFor(QAccessible::Heading, "Name the site plan"));
        const auto field = find(QAccessible::EditableText, kNameField);
        ASSERT_TRUE(field);
        EXPECT_EQ(field->value, suggested);
        typeInto(kNameField, "");
        retype(name);
        press(QAccessible::Button, "OK");
        EXPECT_TRUE(waitFor(QAccessible::Button, name));
        // Until the plan is stored, "Add site plan" takes no other.
        h.settle(*h.scope->navigator()->top());
    }
    void chooseFromMenu(const QString& plan, const QString& entry) {
        press(QAccessible::Button, "Options for " + plan);
        press(QAccessible::MenuItem, entry);
        // Waits for the menu to close before the dialog it opened is looked for.
        EXPECT_TRUE(waitGone(QAccessible::MenuItem, entry));
    }

    Project& job;
    testing::TempDir files;
};

// The same site-plan test is run once per window size given by the parameter.
class SitePlansAtBothSizes : public SitePlansWindowTest,
                             public ::testing::WithParamInterface<QSize> {};

TEST_P(SitePlansAtBothSizes, AddedFromAPictureAndAPdfPageRenamedRemovedAndOpened) {
    showJob(GetParam());
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Site plan"));
    // A snapshot of the stored pictures, so that later counts are taken relative to it.
    const QStringList before = storedPictures();

    // The path the file dialog will hand back when it is next opened.
    h.files->openAnswer = pngFile("layout.png", Qt::blue);
    press(QAccessible::Button, "Add site plan");
    nameThePlan("layout", "Ground floor");
    ASSERT_EQ(job.sitePlans.size(), 1u);
    // The file dialog offers PNG, JPEG and PDF files.
    EXPECT_EQ(h.files->openTypes.back().extensions, QStringList({"png", "jpg", "jpeg", "pdf"}));
    EXPECT_EQ(find(QAccessible::Button, "Ground floor")->description, "0 of 3 structures placed");

    // A drawing of two pages asks which one, until it is told one it has.
    h.files->openAnswer = pdfFile("drawing.pdf", {Qt::blue, Qt::red});
    press(QAccessible::Button, "Add site plan");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Which page of drawing.pdf?"));
    typeInto("Page (1 to 2)", "");
    // Page 3 is out of range for two pages, so the page dialog returns with the error in its
    // heading.
    retype("3");
    press(QAccessible::Button, "OK");
    ASSERT_TRUE(
        waitFor(QAccessible::Heading, "There is no page \"3\". Which page of drawing.pdf?"));
    typeInto("Page (1 to 2)", "");
    retype("2");
    press(QAccessible::Button, "OK");
    // The suggested name is the file's base name and the chosen page.
    nameThePlan("drawing, page 2", "North yard");
    ASSERT_EQ(job.sitePlans.size(), 2u);
    const QColor drawn = middleOf(job.sitePlans[1]);
    // The stored picture is red, so page 2 was rendered and not page 1, which was blue.
    EXPECT_GT(drawn.red(), 200);
    EXPECT_LT(drawn.blue(), 60);
    expectEveryControlNamed();

    chooseFromMenu("Ground floor", "Rename site plan");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Rename site plan"));
    retype("Site layout");
    press(QAccessible::Button, "OK");
    EXPECT_TRUE(waitFor(QAccessible::Button, "Site layout"));
    EXPECT_EQ(job.sitePlans[0].name, "Site layout");

    // The path is taken before removal, because the plan's entry is gone afterwards.
    const QString removedFile = h.store->photoPath(job.sitePlans[1].fileId);
    ASSERT_TRUE(QFile::exists(removedFile));
    chooseFromMenu("North yard", "Remove site plan");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Remove North yard?"));
    EXPECT_TRUE(find(QAccessible::StaticText,
                     "This removes the drawing. The structures and their tests stay."));
    press(QAccessible::Button, "Remove");
    EXPECT_TRUE(waitGone(QAccessible::Button, "North yard"));
    await(h.store->whenIdle());
    ASSERT_EQ(job.sitePlans.size(), 1u);
    EXPECT_FALSE(QFile::exists(removedFile));
    // Two pictures were added and one was deleted, which leaves one more than at the start.
    EXPECT_EQ(storedPictures().size(), before.size() + 1);

    press(QAccessible::Button, "Site layout");
    // Opening a plan is recorded as the page SitePlanScreen.qml.
    EXPECT_TRUE(waitUntil(
        [&] { return !h.opened.empty() && h.opened.back().page == "SitePlanScreen.qml"; }));
}

INSTANTIATE_TEST_SUITE_P(Windows, SitePlansAtBothSizes, testing::kWideAndNarrow, testing::sizeName);

TEST_F(SitePlansWindowTest, ATextFileIsRefusedDroppedOrPastedPicturesAreAddedAndTabReachesAll) {
    // Tall enough that every row of the job is in view, for the walk with Tab.
    showJob({1280, 2400});
    const QStringList before = storedPictures();
    // The file is named .png but holds text, so it is refused by its contents and not by its name.
    h.files->openAnswer = file("plan.png", "Grid A/2\n");
    press(QAccessible::Button, "Add site plan");
    EXPECT_TRUE(waitFor(QAccessible::AlertMessage,
                        "plan.png: This file is not a picture or a PDF drawing."));
    h.settle(*h.scope->navigator()->top());
    EXPECT_TRUE(job.sitePlans.empty());
    EXPECT_FALSE(find(QAccessible::Heading, "Name the site plan"));
    // A refused file leaves no picture behind in the store.
    EXPECT_EQ(storedPictures(), before);

    // Dropping a file on the Site plan heading leads to the same name dialog as the button.
    dropOn(QAccessible::Heading, "Site plan", {pngFile("yard.png", Qt::green)});
    nameThePlan("yard", "Yard");

    // A picture on the clipboard, not a file: named by its number.
    h.clipboard->picture = pngBytes(Qt::darkYellow);
    key(Qt::Key_V, Qt::ControlModifier);
    // A pasted picture has no file name, so it is offered the next number; this is the job's
    // second plan.
    nameThePlan("Site plan 2", "Pasted");
    ASSERT_EQ(job.sitePlans.size(), 2u);
    EXPECT_EQ(job.sitePlans[1].name, "Pasted");
    EXPECT_EQ(storedPictures().size(), before.size() + 2);
    EXPECT_EQ(keyboardGaps(), QStringList());
}

TEST_F(SitePlansWindowTest, AnApprovedJobListsItsPlansAndOpensThemOnly) {
    // The plan is added through the state and awaited before the job is approved.
    await(h.state->addSitePlan(job, "Site layout", pngBytes(Qt::blue)));
    job.status = ProjectStatus::approved;
    showJob({420, 860});
    ASSERT_TRUE(waitFor(QAccessible::Button, "Site layout"));
    EXPECT_FALSE(find(QAccessible::Button, "Add site plan"));
    EXPECT_FALSE(find(QAccessible::Button, "Options for Site layout"));
    h.clipboard->picture = pngBytes(Qt::red);
    // Pasting on an approved job is ignored, so no name dialog opens and the plan count stays at
    // one.
    key(Qt::Key_V, Qt::ControlModifier);
    h.settle(*h.scope->navigator()->top());
    EXPECT_FALSE(find(QAccessible::Heading, "Name the site plan"));
    EXPECT_EQ(job.sitePlans.size(), 1u);
    press(QAccessible::Button, "Site layout");
    EXPECT_TRUE(waitUntil(
        [&] { return !h.opened.empty() && h.opened.back().page == "SitePlanScreen.qml"; }));
}

}  // namespace
}  // namespace kestrova
