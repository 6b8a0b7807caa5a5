// The structure screen in the assembled program, driven through the accessibility tree with
// the window's own dialogs; files dropped on the window as a file manager drops them, and
// pasted with the keyboard.
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include "screens/screens.h"
#include "screens/structure_screen/structure_photos.h"
#include "structure_fixture.h"
#include "widgets/display_texts.h"
#include "window_fixture.h"

namespace kestrova {
namespace {

using testing::pictureBytes;

// Each test opens the example project in a real window and works it only through accessibility
// nodes, found by role and name, plus the keys and drops a user would send.
class StructureWindowTest : public testing::ScreenWindow {
  protected:
    // The project belongs to the harness h, and the fixture holds a reference to it. p2 is element
    // 1 of structures(), the structure whose heading reads "P2".
    StructureWindowTest() : project(h.add(exampleProject())), p2(*project.structures()[1]) {}

    // Opens the job's P2 in a window tall enough to show all of it.
    void showP2(QSize size = {1280, 2000}) {
        open(size);
        h.scope->navigator()->push(screens::structure(*h.scope, project, p2));
        // The test waits for the "General photos" heading as well as the title, so the lower
        // sections exist before a test drops files on that heading or looks for its controls.
        ASSERT_TRUE(waitFor(QAccessible::Heading, "P2"));
        ASSERT_TRUE(waitFor(QAccessible::Heading, "General photos"));
    }
    // Writes the bytes into the fixture's temporary folder and returns the full path. Tests hand
    // these real files to drops and to the fake clipboard.
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = files.file(name);
        testing::writeAll(path, bytes);
        return path;
    }
    // A test's status line is the accessible description of the button named after that test. When
    // no such button exists this returns an empty string, so readsStatus keeps polling instead of
    // failing at once.
    QString statusOf(const QString& test) {
        const auto node = find(QAccessible::Button, test);
        return node ? node->description : QString();
    }
    bool readsStatus(const QString& test, const QString& line) {
        return waitUntil([&] { return statusOf(test) == line; });
    }
    // Opens the "More: <test>" menu and picks an entry. It then waits until the menu item has left
    // the tree, so the next press is not aimed at a menu that is still open.
    void chooseFromMenu(const QString& test, const QString& entry) {
        press(QAccessible::Button, "More: " + test);
        press(QAccessible::MenuItem, entry);
        EXPECT_TRUE(waitGone(QAccessible::MenuItem, entry));
    }

    Project& project;
    Structure& p2;
    // Holds the files the tests drop or copy. They are written through file().
    testing::TempDir files;
};

TEST_F(StructureWindowTest, TestsMoveAlongAndDroppedPhotosAreAddedViewedAndDeleted) {
    showP2();
    expectEveryControlNamed();

    // The reason typed in the dialog shows in the status as "Not done: <reason>". Choosing "Back
    // to to-do" later resets the status and also empties the stored reason in the model.
    chooseFromMenu("Check for cracking", "Not done, give reason");
    typeInto("Reason (e.g. no access, scanner not on site)", "no access");
    press(QAccessible::Button, "OK");
    EXPECT_TRUE(readsStatus("Check for cracking", "Not done: no access"));

    chooseFromMenu("Photo set", "Skip");
    EXPECT_TRUE(readsStatus("Photo set", "Skipped"));

    chooseFromMenu("Check for cracking", "Back to to-do");
    EXPECT_TRUE(readsStatus("Check for cracking", "Not started"));
    EXPECT_EQ(p2.entryFor("cracking")->reason, "");

    // Choosing "Schmidt hammer" from the "Add test" list adds a plan entry with the id "schmidt"
    // and a button in the "Not started" state.
    press(QAccessible::Button, "Add test");
    press(QAccessible::Button, "Schmidt hammer");
    EXPECT_TRUE(readsStatus("Schmidt hammer", "Not started"));
    EXPECT_TRUE(p2.entryFor("schmidt"));

    const QByteArray red = pictureBytes(Qt::red), green = pictureBytes(Qt::green, "JPEG"),
                     blue = pictureBytes(Qt::blue);
    // Four files are dropped at once, with a text file among them. The three images become Photo 1
    // to 3 in drop order. The text file is turned away with an alert naming it, and the drop still
    // goes on.
    dropOn(QAccessible::Heading, "General photos",
           {file("IMG_1.png", red), file("notes.txt", "Grid A/2\n"), file("IMG_2.jpg", green),
            file("IMG_3.png", blue)});
    EXPECT_TRUE(waitFor(QAccessible::Button, "Photo 3"));
    EXPECT_TRUE(waitFor(QAccessible::AlertMessage, "Not added: notes.txt is not an image."));
    // Photo files are stored asynchronously, so the test waits for the store to go idle before
    // reading them. Each stored file must equal its dropped bytes, in drop order; a missing file
    // reads as an empty array and fails the comparison.
    await(h.store->whenIdle());
    std::vector<QByteArray> stored;
    for (Photo* photo : generalPhotos(p2))
        stored.push_back(await(h.store->readPhoto(*photo->fileId)).value_or(QByteArray()));
    EXPECT_EQ(stored, (std::vector<QByteArray>{red, green, blue}));

    // An uncaptioned photo's button is named "Photo N". Once a caption is saved, the caption
    // becomes the button's name.
    press(QAccessible::Button, "Photo 1");
    typeInto("Caption", "East face");
    press(QAccessible::Button, "Done");
    EXPECT_TRUE(waitFor(QAccessible::Button, "East face"));
    EXPECT_EQ(generalPhotos(p2)[0]->caption, "East face");

    // The file id is read before the delete, because the photo record goes with it. Afterwards
    // "Photo 3" is gone too, since the two photos left are numbered again. readPhoto returning an
    // empty optional shows the stored file was removed.
    const QString fileId = *generalPhotos(p2)[0]->fileId;
    press(QAccessible::Button, "East face");
    press(QAccessible::Button, "Delete");
    EXPECT_TRUE(waitGone(QAccessible::Button, "East face"));
    EXPECT_TRUE(waitGone(QAccessible::Button, "Photo 3"));
    await(h.store->whenIdle());
    EXPECT_EQ(generalPhotos(p2).size(), 2u);
    EXPECT_FALSE(await(h.store->readPhoto(fileId)));
}

TEST_F(StructureWindowTest, PasteKeyAddsCopiedFilesUnlessAFieldTakesIt) {
    const QByteArray picture = pictureBytes(Qt::darkGreen);
    // The fake clipboard is filled before the screen opens. The first Ctrl+V, with no field
    // focused, adds the copied file as a photo.
    h.clipboard->copiedFiles = {file("copied.png", picture)};
    showP2();
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(waitFor(QAccessible::Button, "Photo 1"));

    // In a text field the key pastes text, not photos.
    typeInto("Location (grid, chainage, description)", " ");
    key(Qt::Key_V, Qt::ControlModifier);
    h.settle(*h.scope->navigator()->top());
    EXPECT_EQ(generalPhotos(p2).size(), 1u);
}

TEST_F(StructureWindowTest, TabReachesEveryControl) {
    showP2();
    // The gap check runs only once the "Projects" page tab has left the tree.
    ASSERT_TRUE(waitGone(QAccessible::PageTab, "Projects"));
    // The type field's Down arrow shows the types.
    EXPECT_EQ(keyboardGaps({"Show types"}), QStringList());
}

TEST_F(StructureWindowTest, LockedJobShowsNoEditingControlsAndTakesNoDrop) {
    // The status is set before the screen is built, so it opens locked and shows the banner text
    // returned by lockedBannerText.
    project.status = ProjectStatus::approved;
    showP2();
    EXPECT_TRUE(find(QAccessible::StaticText, lockedBannerText(project).value()));
    // The paste key, with no field to take it, adds no photo. Photos being added would keep
    // the screen busy until they were stored.
    h.clipboard->copiedFiles = {file("b.png", pictureBytes(Qt::red))};
    key(Qt::Key_V, Qt::ControlModifier);
    h.settle(*h.scope->navigator()->top());
    EXPECT_TRUE(p2.photos.empty());
    // None of the editing buttons may exist. Each missing button's name is streamed with the
    // failure.
    for (const char* control :
         {"Add test", "Delete structure", "Add photo", "More: Check for cracking", "Add crack"})
        EXPECT_FALSE(find(QAccessible::Button, control)) << control;
    // The name field stays in the tree, so it can still be read, but it takes no typing.
    ASSERT_TRUE(find(QAccessible::EditableText, "Name or ID (e.g. P3)"));
    EXPECT_FALSE(canTypeInto("Name or ID (e.g. P3)"));
    expectEveryControlNamed();

    // The drop is built by hand, as a file manager sends it: a URL list, then enter and move
    // events at the heading's centre. The heading's rect is in global coordinates, hence
    // mapFromGlobal. A move event that is not accepted means the window refuses the drop.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file("a.png", pictureBytes(Qt::red)))});
    const auto heading = find(QAccessible::Heading, "General photos");
    ASSERT_TRUE(heading);
    const QPoint at = window->mapFromGlobal(heading->rect.center());
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &move);
    EXPECT_FALSE(move.isAccepted());
    EXPECT_TRUE(p2.photos.empty());
}

}  // namespace
}  // namespace kestrova
