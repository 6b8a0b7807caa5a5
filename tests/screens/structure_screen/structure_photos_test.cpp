// General photos of the structure screen: the picker, files dropped from the desktop, the
// clipboard, the viewer, and leaving while photos are still being stored.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "main/photo_viewer.h"
#include "structure_fixture.h"

namespace kestrova {
namespace {

using testing::pictureBytes;
using testing::StructureFixture;

// Adds a temporary folder to the structure fixture, so tests can drop, pick and paste real files
// from disk.
class StructurePhotosTest : public StructureFixture {
  protected:
    // Writes the bytes to a file of that name in the temporary folder and returns the full path.
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = files.file(name);
        testing::writeAll(path, bytes);
        return path;
    }
    // The bytes of each general photo of the structure, in order, as stored.
    std::vector<QByteArray> storedPhotos(Structure& structure) {
        std::vector<QByteArray> bytes;
        for (Photo* photo : generalPhotos(structure)) {
            // A general photo belongs to neither a record nor a block, so each photo listed here
            // is expected to have neither id set.
            EXPECT_FALSE(photo->recordId);
            EXPECT_FALSE(photo->blockId);
            // A missing file id reads as the empty id, and a failed read pushes an empty array.
            // The comparison then shows which photo failed instead of stopping at it.
            const auto read = await(h.store->readPhoto(photo->fileId.value_or("")));
            bytes.push_back(read.value_or(QByteArray()));
        }
        return bytes;
    }
    QString message() const { return h.scope->messages()->text(); }

    testing::TempDir files;
};

TEST_F(StructurePhotosTest, DroppedImagesAreAddedInOrderAndOtherFilesRefusedByName) {
    Structure& p2 = structureNamed("P2");
    StructureScreen& screen = show(p2);
    const QByteArray red = pictureBytes(Qt::red), green = pictureBytes(Qt::green, "JPEG"),
                     blue = pictureBytes(Qt::blue);
    // There are five drops: three images, one text file and one remote URL. The images are given
    // red, green, blue, which is not the order of their names. The expectations below show that
    // storing follows the order of the drop, and that the message names only the local text file,
    // not the URL.
    screen.dropPhotos({QUrl::fromLocalFile(file("b red.png", red)),
                       QUrl::fromLocalFile(file("notes.txt", "Grid A/2, east face\n")),
                       QUrl::fromLocalFile(file("a green.jpg", green)),
                       QUrl("https://example.com/c.png"),
                       QUrl::fromLocalFile(file("c blue.png", blue))});
    // Right after the drop, the screen reports that it is still adding, because storing goes on
    // after the call returns. Only the settle lets it finish.
    EXPECT_TRUE(screen.addingPhotos());
    h.settle(screen);
    EXPECT_FALSE(screen.addingPhotos());
    EXPECT_EQ(storedPhotos(p2), (std::vector<QByteArray>{red, green, blue}));
    EXPECT_EQ(message(), "Not added: notes.txt is not an image.");
    EXPECT_EQ(screen.photos()->rowCount(), 3);
    // stored() reads the document on disk, which shows that the three photos were saved and not
    // only held in memory.
    Structure saved = stored(p2);
    EXPECT_EQ(generalPhotos(saved).size(), 3u);
}

TEST_F(StructurePhotosTest, FilesAreJudgedByTheirContentNotTheirName) {
    Structure& p2 = structureNamed("P2");
    StructureScreen& screen = show(p2);
    const QByteArray picture = pictureBytes(Qt::darkYellow);
    // Each file tests one rule. scan.txt holds a real picture and is kept. face.jpg holds text.
    // empty.png is empty. gone.png is only a path and was never written. The last one is the
    // folder itself. Each refused file gets its own reason, in the order given, and the reasons
    // are joined by "; ".
    screen.addPhotoFiles({file("scan.txt", picture), file("face.jpg", "not a picture at all"),
                          file("empty.png", ""), files.file("gone.png"), files.path()});
    h.settle(screen);
    EXPECT_EQ(storedPhotos(p2), std::vector<QByteArray>{picture});
    // The folder is named in the message by its last path component only.
    const QString folder = QFileInfo(files.path()).fileName();
    EXPECT_EQ(message(),
              "Not added: face.jpg is not an image; empty.png is empty; gone.png could "
              "not be read; " +
                  folder + " could not be read.");
}

TEST_F(StructurePhotosTest, LaterDropsWaitForEarlierOnes) {
    Structure& p2 = structureNamed("P2");
    StructureScreen& screen = show(p2);
    std::vector<QByteArray> pictures;
    QStringList paths;
    for (int i = 0; i < 4; ++i) {
        // Each picture differs in hue and in width (40 to 43), so all four byte arrays are
        // distinct and an out-of-order store would show up.
        pictures.push_back(pictureBytes(QColor::fromHsv(i * 60, 200, 200), "PNG", {40 + i, 30}));
        paths.append(file(QString("p%1.png").arg(i), pictures.back()));
    }
    // The second batch is handed over before the first has settled. The stored order still matches
    // the call order, and no message is left behind.
    screen.addPhotoFiles(paths.mid(0, 3));
    screen.addPhotoFiles(paths.mid(3));
    h.settle(screen);
    EXPECT_EQ(storedPhotos(p2), pictures);
    EXPECT_EQ(message(), "");
}

TEST_F(StructurePhotosTest, PastingAddsCopiedFilesOrAPicture) {
    Structure& p2 = structureNamed("P2");
    StructureScreen& screen = show(p2);
    const QByteArray first = pictureBytes(Qt::cyan), second = pictureBytes(Qt::magenta, "JPEG");
    h.clipboard->copiedFiles = {file("one.png", first)};
    h.clipboard->picture = pictureBytes(Qt::black);  // files go first
    screen.pastePhotos();
    h.settle(screen);
    // Once the copied files are cleared, the clipboard picture is the source. So the black picture
    // from the first paste was never stored, and the second paste stores the magenta JPEG.
    h.clipboard->copiedFiles.clear();
    h.clipboard->picture = second;
    screen.pastePhotos();
    h.settle(screen);
    EXPECT_EQ(storedPhotos(p2), (std::vector<QByteArray>{first, second}));

    // Text in the picture slot is refused by its content. The stored count stays at two, and the
    // message calls it "the pasted picture".
    h.clipboard->picture = "plain text";
    screen.pastePhotos();
    h.settle(screen);
    EXPECT_EQ(storedPhotos(p2).size(), 2u);
    EXPECT_EQ(message(), "Not added: the pasted picture is not an image.");
}

TEST_F(StructurePhotosTest, PickedPhotoIsStoredUnchangedUnderTheStructure) {
    Structure& p2 = structureNamed("P2");
    // With the name cleared, the dialog title falls back to the structure's type, Concrete
    // pedestal.
    p2.name.clear();
    StructureScreen& screen = show(p2);
    const QByteArray bytes = pictureBytes(Qt::gray, "JPEG");
    h.images->answer = bytes;
    // Answer 0 picks the dialog's first choice. The images fake then returns the JPEG bytes, and
    // these must be stored byte for byte.
    h.dialogs->answer(0);
    screen.pickPhoto();
    h.settle(screen);
    EXPECT_EQ(h.dialogs->lastProperty("title").toString(), "Photo of Concrete pedestal");
    EXPECT_EQ(storedPhotos(p2), std::vector<QByteArray>{bytes});
}

TEST_F(StructurePhotosTest, NothingIsTakenInWhileTheJobIsLocked) {
    // Approved is set before the screen is built. Adding files, dropping and pasting are then all
    // ignored: nothing is stored and the screen never reports adding.
    project.status = ProjectStatus::approved;
    Structure& p2 = structureNamed("P2");
    StructureScreen& screen = show(p2);
    h.clipboard->picture = pictureBytes(Qt::red);
    screen.addPhotoFiles({file("a.png", pictureBytes(Qt::red))});
    screen.dropPhotos({QUrl::fromLocalFile(file("b.png", pictureBytes(Qt::red)))});
    screen.pastePhotos();
    h.settle(screen);
    EXPECT_FALSE(screen.addingPhotos());
    EXPECT_TRUE(p2.photos.empty());
}

TEST_F(StructurePhotosTest, GeneralPhotosLeaveOutPhotosOfRecords) {
    Structure& p1 = structureNamed("P1");
    StructureScreen& screen = show(p1);
    // All nine of P1's example photos belong to records, so the general list starts empty.
    EXPECT_EQ(p1.photos.size(), 9u);
    EXPECT_EQ(screen.photos()->rowCount(), 0);

    Photo& general = p1.photos.append(Photo{});
    general.recordId = "";  // an empty record id is no record
    h.settle();
    // Saving the project is what makes the screen rebuild its photo list. The new photo has no
    // file, so its row shows an empty file id and the numbered caption "Photo 1".
    AppState::unawaited(h.state->saveProject(project));
    h.settle();
    ASSERT_EQ(screen.photos()->rowCount(), 1);
    EXPECT_EQ(screen.photos()->rows()[0].caption, "Photo 1");
    EXPECT_EQ(screen.photos()->rows()[0].fileId, "");
}

TEST_F(StructurePhotosTest, LeavingWaitsForPhotosStillBeingStored) {
    Structure& p2 = structureNamed("P2");
    StructureScreen& screen = show(p2);
    const QPointer<StructureScreen> shown(&screen);
    const QByteArray bytes = pictureBytes(Qt::red);
    // Held writes keep the photo's storing unfinished, so the back press has to wait for it.
    h.io->holdWrites();
    screen.addPhotoFiles({file("a.png", bytes)});
    screen.back();
    // What the press set going has run by now; the photo's write is still held.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // The screen is still on the navigator and still adding. So back() does not pop it while a
    // photo write is pending.
    EXPECT_EQ(h.scope->navigator()->depth(), 1);
    EXPECT_TRUE(screen.addingPhotos());

    h.io->releaseWrites();
    // Releasing the writes lets the store finish. The screen is then destroyed, which the QPointer
    // sees, and the navigator is empty.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.isNull(); }));
    EXPECT_EQ(h.scope->navigator()->depth(), 0);
    EXPECT_EQ(storedPhotos(p2), std::vector<QByteArray>{bytes});
}

// The viewer, as the structure screen opens it for a general photo.
class PhotoViewerTest : public StructurePhotosTest {
  protected:
    void SetUp() override {
        p2 = &structureNamed("P2");
        // The photo is added through the state, and its caption is then set only in memory. The
        // first viewer opening must show "East face" from that in-memory value.
        photo = await(h.state->addPhoto(project, *p2, pictureBytes(Qt::red)));
        photo->caption = "East face";
    }
    // Answers the viewer: types the caption (when given), then gives the answer.
    void answerViewer(std::optional<QString> caption, const QVariant& answer) {
        // The callback records what the viewer model showed before anything is typed, then types
        // the caption if one was given, then returns the answer. A request with no viewer model
        // fails the expectation but still returns the answer.
        h.dialogs->answerWith([this, caption, answer](DialogRequest& request) {
            auto* model = qobject_cast<PhotoViewerModel*>(request.model.get());
            EXPECT_TRUE(model);
            if (model) {
                viewed = {model->fileId(), model->caption(), model->editable()};
                if (caption) model->setCaption(*caption);
            }
            return answer;
        });
    }

    // The general photos as stored.
    Structure storedP2() { return stored(*p2); }

    Structure* p2 = nullptr;
    Photo* photo = nullptr;
    // The file id, caption and editable flag the viewer model held when it was asked, before any
    // caption was typed.
    struct Viewed {
        QString fileId;
        QString caption;
        bool editable = false;
    } viewed;
};

TEST_F(PhotoViewerTest, CaptionTypedIsStoredOnDoneAndWhenDismissed) {
    StructureScreen& screen = show(*p2);
    const QString key = screen.photos()->rows()[0].key;
    answerViewer("East face, spalled corner", "done");
    screen.openPhoto(key);
    // After "done", the viewer was given the photo's file id and its present caption, was
    // editable, and the typed caption reached the document on disk.
    h.settle(screen);
    EXPECT_EQ(h.dialogs->dialogsAsked().back(), kPhotoViewerDialog);
    EXPECT_EQ(h.dialogs->lastProperty("title").toString(), "Photo of P2");
    EXPECT_EQ(viewed.fileId, *photo->fileId);
    EXPECT_EQ(viewed.caption, "East face");
    EXPECT_TRUE(viewed.editable);
    Structure saved = storedP2();
    EXPECT_EQ(generalPhotos(saved)[0]->caption, "East face, spalled corner");

    // An empty QVariant answers as a dismissed dialog. The typed caption is still kept, both on
    // the photo and on disk.
    answerViewer("Spalled corner", QVariant());
    screen.openPhoto(key);
    h.settle(screen);
    EXPECT_EQ(photo->caption, "Spalled corner");
    saved = storedP2();
    EXPECT_EQ(generalPhotos(saved)[0]->caption, "Spalled corner");
}

TEST_F(PhotoViewerTest, DeleteRemovesThePhotoAndItsFileWithoutAsking) {
    StructureScreen& screen = show(*p2);
    const QString fileId = *photo->fileId;
    answerViewer("typed, then deleted", kDeletePhoto);
    screen.openPhoto(screen.photos()->rows()[0].key);
    h.settle(screen);
    // Only the viewer was asked. Deleting brings up no confirmation, and it removes the photo, its
    // list row, its stored file and its entry in the document.
    EXPECT_EQ(h.dialogs->asked.size(), 1u);
    EXPECT_TRUE(p2->photos.empty());
    EXPECT_EQ(screen.photos()->rowCount(), 0);
    EXPECT_FALSE(await(h.store->readPhoto(fileId)));
    Structure saved = storedP2();
    EXPECT_TRUE(generalPhotos(saved).empty());
}

TEST_F(PhotoViewerTest, LockedJobOpensPhotosReadOnly) {
    project.status = ProjectStatus::approved;
    StructureScreen& screen = show(*p2);
    // The callback types a caption and answers delete. On a locked job the viewer is read-only,
    // and both the typed caption and the delete are ignored: the caption stays, the photo stays,
    // and its file can still be read.
    answerViewer("changed", kDeletePhoto);
    screen.openPhoto(screen.photos()->rows()[0].key);
    h.settle(screen);
    EXPECT_FALSE(viewed.editable);
    ASSERT_EQ(p2->photos.size(), 1u);
    EXPECT_EQ(photo->caption, "East face");
    EXPECT_TRUE(await(h.store->readPhoto(*photo->fileId)));
}

}  // namespace
}  // namespace kestrova
