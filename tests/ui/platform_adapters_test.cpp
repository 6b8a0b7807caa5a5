// The program's own platform adapters, not their fakes: the printer, printing on a PDF printer
// device in place of a system printer, and the image picker and save dialog over the window's
// file dialogs, answered with real files as the window's file dialog host answers.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSignalSpy>
#include <cstdlib>

#include "fakes.h"
#include "models/futures.h"
#include "platform/pdf_pages.h"
#include "platform/qt_platform.h"
#include "platform/qt_printer.h"
#include "platform/window_file_dialogs.h"
#include "store/store_io.h"
#include "widgets/pickers.h"

namespace kestrova {
namespace {

using testing::readAll;
using testing::TempDir;
using testing::writeAll;

// A PDF of pages of one size (A4 unless told), each filled with one colour.
QByteArray pdfOf(const std::vector<QColor>& pages, QPageSize::PageSizeId size = QPageSize::A4) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(size));
    writer.setPageMargins(QMarginsF());
    writer.setResolution(72);
    QPainter painter(&writer);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) writer.newPage();
        painter.fillRect(QRect(QPoint(), writer.pageLayout().fullRectPixels(72).size()), pages[i]);
    }
    painter.end();
    return bytes;
}

// What the printer device was set to when the job let it go.
struct JobSettings {
    int copies = 0;
    QString docName;
    bool fullPage = false;
};

// A printer device that writes the job to a PDF file, at screen resolution.
class PdfFilePrinter : public QPrinter {
  public:
    PdfFilePrinter(const QString& file, std::shared_ptr<JobSettings> settings)
        : QPrinter(QPrinter::ScreenResolution), settings_(std::move(settings)) {
        setOutputFormat(QPrinter::PdfFormat);
        setOutputFileName(file);
    }
    ~PdfFilePrinter() override {
        settings_->copies = copyCount();
        settings_->docName = docName();
        settings_->fullPage = fullPage();
    }

  private:
    std::shared_ptr<JobSettings> settings_;
};

class QtPrinterTest : public ::testing::Test {
  protected:
    TempDir dir;
    QString printed = dir.file("printed.pdf");
    std::shared_ptr<JobSettings> settings = std::make_shared<JobSettings>();
    QStringList opened;
    QtPrinter printer{[this](const QString& name) -> std::unique_ptr<QPrinter> {
        opened.append(name);
        if (name != "Site office") return nullptr;
        return std::make_unique<PdfFilePrinter>(printed, settings);
    }};
};

// The colour in the middle of the printed page, as "#rrggbb" when it is within a step or two
// of the one wanted (the page goes through an image on its way).
QString middleOf(const PdfPages& pages, int page, const QColor& wanted) {
    const QImage image = pages.render(page, 60);
    const QColor found = image.pixelColor(image.width() / 2, image.height() / 2);
    const bool near = std::abs(found.red() - wanted.red()) <= 2 &&
                      std::abs(found.green() - wanted.green()) <= 2 &&
                      std::abs(found.blue() - wanted.blue()) <= 2;
    return near ? wanted.name() : found.name();
}

TEST_F(QtPrinterTest, EveryPageIsPrintedOnASheetOfItsSizeWithTheJobsNameAndCopies) {
    // A size no printer starts with: the sheet is the report's own.
    await(printer.print(pdfOf({Qt::red, Qt::blue, Qt::green}, QPageSize::A5),
                        {"Site office", 3, "EX-001 Pipe rack report v2"}));
    EXPECT_EQ(opened, QStringList{"Site office"});
    EXPECT_EQ(settings->copies, 3);
    EXPECT_EQ(settings->docName, "EX-001 Pipe rack report v2");
    EXPECT_TRUE(settings->fullPage);

    const PdfPages pages(readAll(printed));
    ASSERT_EQ(pages.count(), 3);
    const QSizeF a5 = QPageSize(QPageSize::A5).size(QPageSize::Point);
    for (int page = 0; page < 3; ++page) {
        EXPECT_NEAR(pages.pageSize(page).width(), a5.width(), 1.0) << page;
        EXPECT_NEAR(pages.pageSize(page).height(), a5.height(), 1.0) << page;
    }
    EXPECT_EQ(middleOf(pages, 0, Qt::red), "#ff0000");
    EXPECT_EQ(middleOf(pages, 1, Qt::blue), "#0000ff");
    EXPECT_EQ(middleOf(pages, 2, Qt::green), "#00ff00");

    // No copy at all is asked for as one.
    await(printer.print(pdfOf({Qt::red}), {"Site office", 0, "one"}));
    EXPECT_EQ(settings->copies, 1);
}

TEST_F(QtPrinterTest, AJobThatCannotBePrintedFailsWithItsReason) {
    EXPECT_THROW(await(printer.print("not a PDF", {"Site office", 1, "x"})), PdfError);
    EXPECT_TRUE(opened.isEmpty());

    try {
        await(printer.print(pdfOf({Qt::red}), {"Gone printer", 1, "x"}));
        ADD_FAILURE() << "printed on a printer that is not there";
    } catch (const PrintError& e) {
        EXPECT_STREQ(e.what(), "There is no printer named Gone printer");
    }
    // The system's own lookup knows no such printer either.
    EXPECT_THROW(await(QtPrinter().print(pdfOf({Qt::red}), {"Gone printer", 1, "x"})), PrintError);

    printed = dir.file("no/such/folder/printed.pdf");
    EXPECT_THROW(await(printer.print(pdfOf({Qt::red}), {"Site office", 1, "x"})), PrintError);
}

// The window's file dialogs, answered on a later turn of the event loop, as the host does:
// with `file`, or cancelled when it is empty. Every request is kept.
class AnsweredFileDialogs {
  public:
    explicit AnsweredFileDialogs(WindowFileDialogs& files) : files_(files) {
        QObject::connect(
            &files, &WindowFileDialogs::openRequested, &files,
            [this](int id, const QUrl&, const QStringList& filters) {
                filters_.append(filters);
                files_.answer(id, file.isEmpty() ? QUrl() : QUrl::fromLocalFile(file));
            },
            Qt::QueuedConnection);
        QObject::connect(
            &files, &WindowFileDialogs::saveRequested, &files,
            [this](int id, const QUrl&, const QUrl& suggested, const QStringList& filters) {
                filters_.append(filters);
                suggested_.append(suggested.fileName());
                files_.answer(id, file.isEmpty() ? QUrl() : QUrl::fromLocalFile(file));
            },
            Qt::QueuedConnection);
    }

    QString file;
    const QList<QStringList>& filters() const { return filters_; }
    const QStringList& suggested() const { return suggested_; }

  private:
    WindowFileDialogs& files_;
    QList<QStringList> filters_;
    QStringList suggested_;
};

TEST(FileImagePickerTest, ThePickedFilesBytesComeBackUnchangedAndACancelGivesNone) {
    TempDir dir;
    const QByteArray jpeg("\xff\xd8\xff\xe0\0\x10JFIF\0\x01 crack at B/4", 27);
    writeAll(dir.file("crack.jpg"), jpeg);
    WindowFileDialogs files;
    AnsweredFileDialogs host(files);
    FileImagePicker picker(files);
    EXPECT_FALSE(picker.canUseCamera());

    host.file = dir.file("crack.jpg");
    EXPECT_EQ(await(picker.pickImage(ImageSource::library)), jpeg);
    ASSERT_EQ(host.filters().size(), 1);
    EXPECT_EQ(host.filters()[0], QStringList{"Images (*.jpg *.jpeg *.png *.heic *.webp)"});

    host.file.clear();
    EXPECT_EQ(await(picker.pickImage(ImageSource::library)), std::nullopt);

    host.file = dir.file("removed meanwhile.jpg");
    EXPECT_THROW(await(picker.pickImage(ImageSource::library)), StoreError);
}

TEST(FileImagePickerTest, APickOpenWhenTheWindowGoesGivesNone) {
    auto files = std::make_unique<WindowFileDialogs>();
    FileImagePicker picker(*files);
    QSignalSpy asked(files.get(), &WindowFileDialogs::openRequested);
    QFuture<std::optional<QByteArray>> picking = picker.pickImage(ImageSource::library);
    ASSERT_EQ(asked.count(), 1);
    files.reset();
    EXPECT_EQ(await(picking), std::nullopt);
}

TEST(WindowSaveTest, TheChosenPlaceGetsTheZipAndACancelWritesNothing) {
    TempDir dir;
    WindowFileDialogs files;
    AnsweredFileDialogs host(files);
    QObject context;
    host.file = dir.file("EX-001.zip");
    EXPECT_TRUE(await(saveOrShare(&context, files, "PK\x03\x04 zip", "EX-001 Pipe rack.zip")));
    EXPECT_EQ(readAll(dir.file("EX-001.zip")), "PK\x03\x04 zip");
    EXPECT_EQ(host.suggested(), QStringList{"EX-001 Pipe rack.zip"});
    EXPECT_EQ(host.filters().value(0), QStringList{"Project zip (*.zip)"});

    host.file.clear();
    EXPECT_FALSE(await(saveOrShare(&context, files, "PK other", "EX-002.zip")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"EX-001.zip"});

    host.file = dir.file("no/such/folder/EX-003.zip");
    EXPECT_THROW(await(saveOrShare(&context, files, "PK", "EX-003.zip")), StoreError);
}

}  // namespace
}  // namespace kestrova
