// The record screen's controller over the example job: what it shows, marking complete with
// the question about required items, editing again, renaming, deleting, photos of photo
// blocks, the locked and read-only states and a record whose test is not held.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QUrl>

#include "demo/demo.h"
#include "fakes.h"
#include "main/photo_viewer.h"
#include "models/futures.h"
#include "screens/record_screen/record_controller.h"
#include "screens/screens.h"

namespace kestrova {
namespace {

using testing::Harness;

// Each test gets a fresh harness holding the example project, so records, photos and stored
// documents changed by one test never reach another.
class RecordScreenTest : public ::testing::Test {
  protected:
    // h is declared before project, so the harness exists when h.add runs; reordering these
    // members would hand h.add an unbuilt harness.
    RecordScreenTest() : project(h.add(exampleProject())) {}

    // Looks a structure up by its shown name and throws when none matches, so a mistyped name
    // fails the test at once instead of yielding a dangling reference.
    Structure& structure(const QString& name) {
        for (Structure* s : project.structures())
            if (s->name == name) return *s;
        throw std::runtime_error("no structure");
    }
    // Returns the n-th record of a test on a structure, in the order recordsFor gives them; n = 1
    // on P1 "cracking" is the second crack entry.
    TestRecord& entry(const QString& structureName, const QString& templateId, int n = 0) {
        return *structure(structureName).recordsFor(templateId).at(static_cast<size_t>(n));
    }
    // Builds the controller, keeps a weak pointer to it, then hands ownership to the navigator and
    // settles. The returned reference dangles once the screen closes, so after closes() the tests
    // look things up again through entry() or structure().
    RecordController& show(const QString& structureName, TestRecord& record) {
        auto screen =
            std::make_unique<RecordController>(*h.scope, project, structure(structureName), record);
        RecordController* controller = screen.get();
        shown = controller;
        h.show(std::move(screen));
        h.settle();
        return *controller;
    }
    // A new crack entry on P2, as the structure screen starts one.
    RecordController& newCrack() {
        // newRecord adds the entry to the in-memory project, so entry("P2", "cracking") finds it
        // afterwards.
        const TestTemplate* cracking = h.state->templates().value("cracking");
        return show("P2", h.state->newRecord(project, structure("P2"), *cracking));
    }
    // Throws when the form has no row for the block id, so a renamed block fails loudly.
    static const FormRow& rowOf(RecordController& screen, const QString& blockId) {
        for (const FormRow& row : screen.form()->rows())
            if (row.blockId == blockId) return row;
        throw std::runtime_error("no row");
    }
    // Runs events until the screen shown last has closed and everything is written.
    bool closes() {
        // The 30-second limit keeps a screen that never closes from hanging the run; the test then
        // fails on the returned value.
        QElapsedTimer timer;
        timer.start();
        while (shown && timer.elapsed() < 30000) QCoreApplication::processEvents();
        h.settle();
        // Passes only if the controller object was destroyed and the navigator is back to an empty
        // stack.
        return shown.isNull() && h.scope->navigator()->depth() == 0;
    }
    // Reads the project document straight from the store's file, so assertions see what was
    // written to disk and not the in-memory project.
    Project stored() {
        QFile file(h.store->docPath("project_" + project.id));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return projectFromDocument(file.readAll().toStdString());
    }
    // Returns nullopt when the written project has no record with this id, which is how deletion
    // is checked.
    std::optional<TestRecord> storedRecord(const QString& id) {
        const Project copy = stored();
        for (Structure* s : copy.structures())
            for (const TestRecord& r : s->records)
                if (r.id == id) return r;
        return std::nullopt;
    }

    Harness h;
    Project& project;
    QPointer<RecordController> shown;
};

TEST_F(RecordScreenTest, ShowsTitleCountsResultsAndTheFormOfTheEntry) {
    // The first P1 crack entry of the example is complete, so it opens read-only with no banner.
    RecordController& screen = show("P1", entry("P1", "cracking"));
    EXPECT_TRUE(screen.found());
    EXPECT_EQ(screen.title(), "P1 · Check for cracking · Crack 1");
    EXPECT_EQ(screen.testName(), "Check for cracking");
    EXPECT_TRUE(screen.description().startsWith("Record each crack as its own entry"));
    // 12 items; everything but depth and notes answered, and the photo counts.
    EXPECT_EQ(screen.answered(), "10 of 12 items answered");
    EXPECT_EQ(screen.flagged(), "3 flagged");
    EXPECT_TRUE(screen.complete());
    EXPECT_FALSE(screen.editable());
    EXPECT_FALSE(screen.locked());
    EXPECT_EQ(screen.bannerText(), "");
    // 14 form rows against 12 counted items.
    EXPECT_EQ(screen.form()->rows().size(), 14u);
    EXPECT_FALSE(screen.form()->editable());

    const auto& results = screen.results()->rows();
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results[0].label, "Vertical cracks");
    EXPECT_EQ(results[0].value, "Yes");
    EXPECT_EQ(results[0].level, "flag");
    // Finds the width row by label, because its position among the results is not asserted.
    const auto width = std::find_if(results.begin(), results.end(),
                                    [](const ResultRow& r) { return r.label == "Crack width"; });
    ASSERT_NE(width, results.end());
    EXPECT_EQ(width->value, "0.6 mm");
    EXPECT_EQ(width->note, "Major (> 0.5 mm)");

    // The photo block shows the entry's photo.
    const FormRow& photo = rowOf(screen, "photo");
    EXPECT_EQ(photo.photos.size(), 1);
}

TEST_F(RecordScreenTest, TypingAWidthSavesTheAnswerAndFlagsIt) {
    // A fresh entry is editable, has nothing flagged and nothing answered.
    RecordController& screen = newCrack();
    EXPECT_EQ(screen.title(), "P2 · Check for cracking · Crack 1");
    EXPECT_TRUE(screen.editable());
    EXPECT_EQ(screen.flagged(), "");
    EXPECT_EQ(screen.answered(), "0 of 12 items answered");

    // Feeds the field as it is typed, one keystroke state at a time, including the partial "0.";
    // only the final 0.6 ends up stored.
    for (const QString text : {"0", "0.", "0.6"}) screen.form()->editNumber("width", text);
    h.settle();
    EXPECT_EQ(screen.flagged(), "1 flagged");
    EXPECT_EQ(screen.answered(), "1 of 12 items answered");
    // Reads the written project, proving the answer was saved without any explicit save step.
    const std::optional<TestRecord> saved = storedRecord(entry("P2", "cracking").id);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->values(), Json({{"width", 0.6}}));
    // The field's start text is the typed text, so showing it again restores "0.6".
    EXPECT_EQ(screen.form()->startText("width"), "0.6");
}

TEST_F(RecordScreenTest, MarkCompleteAsksAboutRequiredItemsAndStaysWhenCancelled) {
    RecordController& screen = newCrack();
    // The queued answer declines the next question, so marking complete must leave the entry open.
    h.dialogs->answer(false);
    screen.markComplete();
    h.settle(screen);
    ASSERT_EQ(h.dialogs->asked.size(), 1u);
    EXPECT_EQ(h.dialogs->lastProperty("title"), "Some required items are empty");
    // The message lists the empty required items by label, here only the crack width.
    EXPECT_EQ(h.dialogs->lastProperty("message"), "Crack width.\n\nMark complete anyway?");
    EXPECT_EQ(h.dialogs->lastProperty("ok"), "Mark complete");
    EXPECT_FALSE(entry("P2", "cracking").complete);
    // Depth 1 means the record screen is still on the navigator.
    EXPECT_EQ(h.scope->navigator()->depth(), 1);

    h.dialogs->answer(true);
    screen.markComplete();
    // Once confirmed, the screen closes itself and the complete flag is written.
    EXPECT_TRUE(closes());
    EXPECT_TRUE(entry("P2", "cracking").complete);
    EXPECT_TRUE(storedRecord(entry("P2", "cracking").id)->complete);
}

TEST_F(RecordScreenTest, TwoMissingItemsAreNamedInBlockOrder) {
    TestTemplate tmpl;
    tmpl.id = "custom_check";
    tmpl.name = "Cover check";
    // Three blocks of different kinds, all required except the note, and none answered.
    for (const auto& [id, kind, label] : {std::tuple{"cover", BlockKind::number, "Cover"},
                                          {"note", BlockKind::text, "Note"},
                                          {"shot", BlockKind::photo, "Photo"}}) {
        Block b(kind, id);
        b.label = label;
        b.required = QString(id) != "note";
        tmpl.blocks.push_back(b);
    }
    // Awaited so the template is held before templates() is asked for it.
    await(h.state->saveTemplate(tmpl));
    TestRecord& record = h.state->newRecord(project, structure("PS-04"),
                                            *h.state->templates().value("custom_check"));
    RecordController& screen = show("PS-04", record);
    screen.markComplete();
    h.settle(screen);
    // Missing labels are joined with ", " in block order, and the optional note is left out.
    EXPECT_EQ(h.dialogs->lastProperty("message"), "Cover, Photo.\n\nMark complete anyway?");
    EXPECT_FALSE(record.complete);
}

TEST_F(RecordScreenTest, NothingMissingMarksCompleteAtOnceAndCloses) {
    RecordController& screen = newCrack();
    // The width is the only required item of the crack test, so one number is enough to skip the
    // question.
    screen.form()->editNumber("width", "0.1");
    screen.markComplete();
    EXPECT_TRUE(closes());
    EXPECT_TRUE(h.dialogs->asked.empty());
    EXPECT_TRUE(storedRecord(entry("P2", "cracking").id)->complete);
}

TEST_F(RecordScreenTest, EditAgainMakesTheCompleteEntryEditable) {
    RecordController& screen = show("P1", entry("P1", "cracking"));
    // The entry is complete and so read-only; the edit is dropped and the stored 0.6 stays.
    screen.form()->editNumber("width", "9");  // read-only: ignored
    EXPECT_EQ(entry("P1", "cracking").values()["width"], 0.6);
    screen.editAgain();
    h.settle();
    EXPECT_FALSE(screen.complete());
    EXPECT_TRUE(screen.editable());
    EXPECT_TRUE(screen.form()->editable());
    // Editing again clears the complete flag on disk as well, not only on screen.
    EXPECT_FALSE(storedRecord(entry("P1", "cracking").id)->complete);
    screen.form()->editNumber("width", "0.3");
    h.settle();
    // With 0.3 instead of 0.6, one fewer item is flagged than the three shown in the first test.
    EXPECT_EQ(screen.flagged(), "2 flagged");
}

TEST_F(RecordScreenTest, RenameTrimsAndBlankClearsTheLabel) {
    // The second crack entry; its rename dialog is expected to start from "Crack 2".
    RecordController& screen = show("P1", entry("P1", "cracking", 1));
    // Surrounding spaces are expected to be trimmed before the label is stored.
    h.dialogs->answer("  North face  ");
    screen.rename();
    h.settle(screen);
    EXPECT_EQ(h.dialogs->lastProperty("title"), "Name this entry");
    EXPECT_EQ(h.dialogs->lastProperty("label"), "e.g. Crack 1, North face");
    EXPECT_EQ(h.dialogs->lastProperty("initial"), "Crack 2");
    EXPECT_EQ(screen.title(), "P1 · Check for cracking · North face");

    // No answer is queued, so the dialog is dismissed and the label stays as it was.
    screen.rename();  // dismissed: nothing changes
    h.settle(screen);
    EXPECT_EQ(entry("P1", "cracking", 1).label, "North face");

    // An all-blank answer clears the label, and the title then ends at the test name.
    h.dialogs->answer("   ");
    screen.rename();
    h.settle(screen);
    EXPECT_EQ(screen.title(), "P1 · Check for cracking");
    EXPECT_EQ(storedRecord(entry("P1", "cracking", 1).id)->label, "");
}

TEST_F(RecordScreenTest, DeleteAsksThenRemovesTheEntryWithItsPhotosAndCloses) {
    TestRecord& crack = entry("P1", "cracking");
    const QString id = crack.id;
    RecordController& screen = show("P1", crack);
    // Nothing is queued, so the confirmation is dismissed and both crack entries stay.
    screen.deleteEntry();  // dismissed
    h.settle(screen);
    EXPECT_EQ(h.dialogs->lastProperty("title"), "Delete this entry?");
    EXPECT_EQ(h.dialogs->lastProperty("message"), "Its answers and photos are removed.");
    EXPECT_EQ(h.dialogs->lastProperty("ok"), "Delete");
    EXPECT_EQ(structure("P1").recordsFor("cracking").size(), 2u);

    // Confirmed this time: the entry, every photo tied to its id and its stored copy must all go,
    // and the screen closes.
    h.dialogs->answer(true);
    screen.deleteEntry();
    EXPECT_TRUE(closes());
    EXPECT_EQ(structure("P1").recordsFor("cracking").size(), 1u);
    for (const Photo& photo : structure("P1").photos) EXPECT_NE(photo.recordId, id);
    EXPECT_FALSE(storedRecord(id));
}

// Adding a photo to one block of the photo test fills every photo block of the entry.
TEST_F(RecordScreenTest, PhotoAddedToABlockCountsForEveryPhotoBlock) {
    RecordController& screen = show("P1", entry("P1", "photos"));
    screen.editAgain();
    h.settle();
    // Picks the first choice of the source question, which the test names "Choose image file".
    h.dialogs->answer(0);  // "Choose image file"
    h.images->answer = QByteArray("\xff\xd8 picture", 10);
    screen.form()->addPhoto("face2");
    h.settle(screen);
    EXPECT_EQ(h.dialogs->lastProperty("title"), "Side face 2 (east)");
    int onBlock = 0;
    for (const Photo& photo : structure("P1").photos)
        if (photo.recordId == entry("P1", "photos").id && photo.blockId == "face2") ++onBlock;
    // Two photos on face2 means the one added joins one already there.
    EXPECT_EQ(onBlock, 2);
    // Relies on the fourth form row being the face2 block.
    EXPECT_EQ(screen.form()->rows()[3].photos.size(), 2);
    EXPECT_EQ(screen.answered(), "8 of 8 items answered");
}

// On a new photo entry the count goes from 0 of 8 straight to 8 of 8 with one photo on one block.
TEST_F(RecordScreenTest, SubtitleCountsPhotoBlocksOnceTheEntryHasAnyPhoto) {
    const TestTemplate* photos = h.state->templates().value("photos");
    TestRecord& record = h.state->newRecord(project, structure("P2"), *photos);
    RecordController& screen = show("P2", record);
    EXPECT_EQ(screen.answered(), "0 of 8 items answered");
    EXPECT_TRUE(screen.form()->rows()[0].canAddPhoto);
    h.dialogs->answer(0);
    h.images->answer = QByteArray("bytes");
    screen.form()->addPhoto("top");
    h.settle(screen);
    EXPECT_EQ(screen.answered(), "8 of 8 items answered");
}

TEST_F(RecordScreenTest, PhotosOnTheirWayAreStoredBeforeTheScreenGoesOrTheEntryIsDeleted) {
    QTemporaryDir dir;
    // Writes a small red PNG into the temporary directory and returns its file URL for dropping.
    const auto picture = [&](const QString& name) {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(dir.filePath(name), "PNG"));
        return QUrl::fromLocalFile(dir.filePath(name));
    };
    const auto photosOf = [](const Structure& s, const QString& recordId) {
        return std::count_if(s.photos.begin(), s.photos.end(),
                             [&](const Photo& photo) { return photo.recordId == recordId; });
    };
    // Delivers posted events and runs the pending ones once, without waiting for the held writes.
    const auto settleQueued = [] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };
    const TestTemplate* cracking = h.state->templates().value("cracking");

    // The back action holds while the photos' writes are held, and lets go once they are in.
    TestRecord& left = h.state->newRecord(project, structure("P2"), *cracking);
    RecordController& leaving = show("P2", left);
    // Holds every write, so the dropped photos stay on their way.
    h.io->holdWrites();
    ASSERT_TRUE(leaving.form()->dropPhotos("photo", {picture("a.png"), picture("b.png")}));
    leaving.back();
    settleQueued();
    // Depth 1: back() is held while the photo writes are pending.
    EXPECT_EQ(h.scope->navigator()->depth(), 1);
    h.io->releaseWrites();
    // Releasing the writes lets the held back action finish and the screen close, with both photos
    // kept.
    ASSERT_TRUE(closes());
    EXPECT_EQ(photosOf(structure("P2"), left.id), 2);

    // Deleting waits for them too, and takes them with the entry: none is left behind.
    TestRecord& deleted = h.state->newRecord(project, structure("P2"), *cracking);
    const QString deletedId = deleted.id;
    RecordController& deleting = show("P2", deleted);
    h.io->holdWrites();
    ASSERT_TRUE(deleting.form()->dropPhotos("photo", {picture("c.png")}));
    h.dialogs->answer(true);
    deleting.deleteEntry();
    settleQueued();
    // Deletion also waits for the pending photo write instead of closing at once.
    EXPECT_EQ(h.scope->navigator()->depth(), 1);
    h.io->releaseWrites();
    ASSERT_TRUE(closes());
    // Both the in-memory structure and every structure of the written project must hold no photo
    // of the deleted entry.
    EXPECT_EQ(photosOf(structure("P2"), deletedId), 0);
    const Project onDisk = stored();
    for (const Structure* s : onDisk.structures()) EXPECT_EQ(photosOf(*s, deletedId), 0);
}

TEST_F(RecordScreenTest, FilesDroppedOnAPhotoBlockAreAddedAndTheRestNamed) {
    const TestTemplate* cracking = h.state->templates().value("cracking");
    TestRecord& record = h.state->newRecord(project, structure("P2"), *cracking);
    RecordController& screen = show("P2", record);
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QUrl::fromLocalFile(file.fileName());
    };
    // Encodes a 4 by 3 image as PNG into memory, used as real picture content.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(4, 3, QImage::Format_RGB32).save(&buffer, "PNG");
    // A picture is told by its content, whatever its name says.
    const QList<QUrl> urls = {write("crack.txt", png), write("notes.jpg", "not a picture"),
                              write("empty.png", {}), QUrl("https://example.com/a.jpg")};

    EXPECT_TRUE(screen.form()->dropPhotos("photo", urls));
    h.settle(screen);
    std::vector<const Photo*> added;
    for (const Photo& photo : structure("P2").photos)
        if (photo.recordId == record.id) added.push_back(&photo);
    // Only the PNG content is accepted; the file name does not decide.
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->blockId, "photo");
    // The message names each refused local file with its reason; the remote URL is not named in
    // it.
    EXPECT_EQ(h.scope->messages()->text(),
              "Not added: notes.jpg is not an image; empty.png is empty.");
    // The one photo answers the photo block, so one item counts as answered.
    EXPECT_EQ(screen.answered(), "1 of 12 items answered");

    // Nothing is taken by a block of another kind, nor by a read-only entry.
    EXPECT_FALSE(screen.form()->dropPhotos("width", urls));
    // Marks the entry complete behind the screen's back; once the saved project settles, the
    // screen turns read-only.
    record.complete = true;
    await(h.state->saveProject(project));
    h.settle();
    ASSERT_FALSE(screen.editable());
    EXPECT_FALSE(screen.form()->dropPhotos("photo", urls));
}

TEST_F(RecordScreenTest, PastedFilesOrPictureGoToThePhotoBlock) {
    const TestTemplate* cracking = h.state->templates().value("cracking");
    TestRecord& record = h.state->newRecord(project, structure("P2"), *cracking);
    RecordController& screen = show("P2", record);
    // Reads back the stored bytes of each photo of this record on the photo block; a missing file
    // gives an empty array.
    const auto photosOfRecord = [&] {
        std::vector<QByteArray> bytes;
        for (const Photo& photo : structure("P2").photos)
            if (photo.recordId == record.id && photo.blockId == "photo")
                bytes.push_back(await(h.store->readPhoto(*photo.fileId)).value_or(QByteArray()));
        return bytes;
    };
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(4, 3, QImage::Format_RGB32).save(&buffer, "PNG");
    QTemporaryDir dir;
    QFile copied(dir.filePath("copied.png"));
    ASSERT_TRUE(copied.open(QIODevice::WriteOnly));
    copied.write(png);
    copied.close();

    // Copied files first; a copied picture when there are none; text pasted is refused.
    h.clipboard->copiedFiles = {copied.fileName()};
    EXPECT_TRUE(screen.form()->pastePhotos("photo"));
    h.settle(screen);
    // The stored photo holds exactly the copied file's bytes.
    EXPECT_EQ(photosOfRecord(), std::vector<QByteArray>{png});
    h.clipboard->copiedFiles.clear();
    h.clipboard->picture = png;
    EXPECT_TRUE(screen.form()->pastePhotos("photo"));
    h.settle(screen);
    EXPECT_EQ(photosOfRecord().size(), 2u);
    // Text on the clipboard is refused with a message, though the paste still reports true because
    // the block takes photos.
    h.clipboard->picture = "plain words";
    EXPECT_TRUE(screen.form()->pastePhotos("photo"));
    h.settle(screen);
    EXPECT_EQ(photosOfRecord().size(), 2u);
    EXPECT_EQ(h.scope->messages()->text(), "Not added: the pasted picture is not an image.");
    // A number block never takes a paste.
    EXPECT_FALSE(screen.form()->pastePhotos("width"));
}

TEST_F(RecordScreenTest, LockedJobIsReadOnlyWithTheBanner) {
    // Approving the job before the screen opens locks the whole record screen.
    project.status = ProjectStatus::approved;
    TestRecord& geometry = entry("P2", "geometry");
    RecordController& screen = show("P2", geometry);
    EXPECT_TRUE(screen.locked());
    EXPECT_FALSE(screen.editable());
    EXPECT_FALSE(screen.form()->editable());
    EXPECT_TRUE(screen.bannerText().startsWith("Report version 1 approved"));
    screen.rename();
    screen.deleteEntry();
    screen.markComplete();
    h.settle(screen);
    // None of the three actions asks anything, and the entry stays incomplete.
    EXPECT_TRUE(h.dialogs->asked.empty());
    EXPECT_FALSE(geometry.complete);
}

TEST_F(RecordScreenTest, RecordOfATestNotHeldShowsNotFound) {
    // The record names a template id that is not among the held templates.
    TestRecord& record = structure("P2").records.append(TestRecord{});
    record.templateId = "gone";
    RecordController& screen = show("P2", record);
    // With no test found the screen shows no title and no form, and marking complete changes
    // nothing.
    EXPECT_FALSE(screen.found());
    EXPECT_EQ(screen.title(), "");
    EXPECT_TRUE(screen.form()->rows().empty());
    screen.markComplete();
    h.settle(screen);
    EXPECT_FALSE(record.complete);
}

TEST_F(RecordScreenTest, OpeningAPhotoChangesItsCaptionOrDeletesIt) {
    RecordController& screen = show("P1", entry("P1", "cracking"));
    // The photo viewer is opened editable only after editing again.
    screen.editAgain();
    h.settle();
    const FormRow& photoRow = rowOf(screen, "photo");
    const QString photoId = photoRow.photos[0].toMap()["id"].toString();
    bool editable = false;
    QString shownCaption;
    // Answers the next dialog by driving its photo viewer model: records what it showed, changes
    // the caption and returns "done" to close it; any other dialog gets an empty answer.
    h.dialogs->answerWith([&](DialogRequest& request) {
        auto* model = qobject_cast<PhotoViewerModel*>(request.model.get());
        if (!model) return QVariant();
        editable = model->editable();
        shownCaption = model->caption();
        model->setCaption("0.6 mm, card in frame");
        return QVariant("done");
    });
    screen.form()->openPhoto("photo", photoId);
    h.settle(screen);
    EXPECT_TRUE(editable);
    // The viewer opens with the caption already stored for the example photo.
    EXPECT_EQ(shownCaption, "0.6 mm at widest, card in frame");
    ASSERT_EQ(rowOf(screen, "photo").photos.size(), 1);
    // The changed caption is written back into the form row's photo.
    EXPECT_EQ(rowOf(screen, "photo").photos[0].toMap()["caption"], "0.6 mm, card in frame");

    // Answering "delete" from the viewer removes the photo from the block and from the structure,
    // leaving eight on P1.
    h.dialogs->answer("delete");
    screen.form()->openPhoto("photo", photoId);
    h.settle(screen);
    EXPECT_TRUE(rowOf(screen, "photo").photos.isEmpty());
    EXPECT_EQ(structure("P1").photos.size(), 8u);
}

}  // namespace
}  // namespace kestrova
