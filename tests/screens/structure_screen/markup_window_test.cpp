// Markup drawn on a photo in the viewer of the assembled program: tools pressed through the
// accessibility tree, shapes drawn with the mouse and a pen, edited with the keyboard; stored
// with the photo when the viewer closes, shown on the thumbnail, the photo's file untouched.
#include <gtest/gtest.h>

#include <QTest>

#include "main/photo_viewer.h"
#include "models/photo_evidence.h"
#include "models/photo_markup.h"
#include "screens/screens.h"
#include "screens/structure_screen/structure_photos.h"
#include "structure_fixture.h"
#include "window_fixture.h"

namespace kestrova {
namespace {

using testing::pictureBytes;

class MarkupWindowTest : public testing::ScreenWindow, public ::testing::WithParamInterface<QSize> {
  protected:
    MarkupWindowTest() : project(h.add(exampleProject())), p2(*project.structures()[1]) {}

    void addPhoto() {
        photo = await(h.state->addPhoto(project, p2, original));
        ASSERT_TRUE(photo);
        await(h.store->whenIdle());
    }
    void showP2() {
        open(GetParam());
        h.scope->navigator()->push(screens::structure(*h.scope, project, p2));
        ASSERT_TRUE(waitFor(QAccessible::Heading, "P2"));
    }
    MarkupCanvas* canvas() const {
        std::function<MarkupCanvas*(QQuickItem*)> search = [&](QQuickItem* item) {
            if (auto* found = qobject_cast<MarkupCanvas*>(item)) return found;
            for (QQuickItem* child : item->childItems())
                if (MarkupCanvas* found = search(child)) return found;
            return static_cast<MarkupCanvas*>(nullptr);
        };
        return search(window->contentItem());
    }
    // A point of the picture (fractions of it) in the window. The picture is brought into view
    // as a user of the keyboard brings it, with Tab.
    QPoint onPicture(double x, double y) {
        MarkupCanvas* picture = canvas();
        EXPECT_TRUE(picture);
        if (!picture) return {};
        if (picture->activeFocusOnTab()) {
            for (int presses = 0; presses < 60 && !picture->hasActiveFocus(); ++presses)
                key(Qt::Key_Tab);
            EXPECT_TRUE(picture->hasActiveFocus());
        }
        EXPECT_TRUE(waitUntil([&] { return picture->ready(); }));
        const QRectF shown = picture->pictureRect();
        return picture
            ->mapToScene(
                QPointF(shown.left() + x * shown.width(), shown.top() + y * shown.height()))
            .toPoint();
    }
    void drag(QPoint from, QPoint to) {
        QTest::mousePress(window.get(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(window.get(), from + (to - from) * step / 4);
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, to);
    }
    bool hasShape(const QString& name) {
        return waitFor(QAccessible::RadioButton, name).has_value();
    }

    Project& project;
    Structure& p2;
    // A 4:3 grey picture.
    const QByteArray original = pictureBytes(QColor(90, 90, 90), "JPEG", {400, 300});
    Photo* photo = nullptr;
};

TEST_P(MarkupWindowTest, ShapesDrawnInTheViewerAreStoredAndShownOnTheThumbnail) {
    addPhoto();
    showP2();
    press(QAccessible::Button, "Photo 1");
    ASSERT_TRUE(waitFor(QAccessible::Canvas, "Markup on the photo"));
    expectEveryControlNamed();

    // A rectangle with the mouse, then recoloured while it is selected.
    press(QAccessible::RadioButton, "Rectangle");
    drag(onPicture(0.2, 0.2), onPicture(0.6, 0.7));
    EXPECT_TRUE(hasShape("1. Red rectangle"));
    press(QAccessible::RadioButton, "Yellow");
    EXPECT_TRUE(hasShape("1. Yellow rectangle"));

    // A label wants its text first.
    press(QAccessible::RadioButton, "Text");
    const QPoint labelAt = onPicture(0.7, 0.1);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, labelAt);
    EXPECT_TRUE(waitFor(QAccessible::AlertMessage, "Type the label first."));
    typeInto("Label text", "Spall");
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, onPicture(0.7, 0.1));
    EXPECT_TRUE(hasShape("2. Yellow label \u201cSpall\u201d"));

    // A measure line by keyboard: the tool's shortcut, Enter on the picture, its value typed.
    press(QAccessible::RadioButton, "White");
    press(QAccessible::RadioButton, "Measure");
    // The field holds the label's text: it is replaced.
    typeInto("Measured value (e.g. 0.6 mm)", "");
    retype("0.6 mm");
    // A click takes the keyboard to the picture and is too short a line to keep.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, onPicture(0.02, 0.98));
    key(Qt::Key_Return);
    EXPECT_TRUE(hasShape("3. White measure line 0.6 mm"));
    // Selected when drawn: the arrow keys move it, Delete removes it, Undo brings it back.
    key(Qt::Key_Up, Qt::ShiftModifier);
    key(Qt::Key_Delete);
    EXPECT_TRUE(waitGone(QAccessible::RadioButton, "3. White measure line 0.6 mm"));
    press(QAccessible::Button, "Undo");
    EXPECT_TRUE(hasShape("3. White measure line 0.6 mm"));

    // A pen line through several points.
    press(QAccessible::RadioButton, "Pen");
    const QPoint from = onPicture(0.1, 0.8), to = onPicture(0.5, 0.9);
    drag(from, to);
    EXPECT_TRUE(hasShape("4. White pen line"));

    typeInto("Caption", "East face");
    press(QAccessible::Button, "Done");
    ASSERT_TRUE(waitFor(QAccessible::Button, "East face, marked up"));
    await(h.store->whenIdle());

    const std::vector<MarkupShape> shapes = drawableShapes(photo->markup);
    ASSERT_EQ(shapes.size(), 4u);
    EXPECT_EQ(shapes[0].kind, MarkupKind::rect);
    EXPECT_EQ(shapes[0].color, kMarkupYellow);
    EXPECT_NEAR(shapes[0].points[0].x(), 0.2, 0.02);
    EXPECT_NEAR(shapes[0].points[1].y(), 0.7, 0.02);
    EXPECT_EQ(shapes[1].text, "Spall");
    EXPECT_EQ(shapes[2].kind, MarkupKind::measure);
    // Moved up by a twentieth of the picture.
    EXPECT_NEAR(shapes[2].points[0].y(), 0.45, 1e-9);
    EXPECT_EQ(shapes[3].kind, MarkupKind::pen);
    EXPECT_GE(shapes[3].points.size(), 3u);

    // Stored with the job; the photo's file is the original, byte for byte.
    const auto document = await(h.store->readDoc("project_" + project.id));
    ASSERT_TRUE(document);
    const Project stored = projectFromDocument(document->toStdString());
    EXPECT_EQ(stored.structures()[1]->photos.begin()->markup, photo->markup);
    const auto file = await(h.store->readPhoto(*photo->fileId));
    ASSERT_TRUE(file);
    EXPECT_EQ(sha256Hex(*file), sha256Hex(original));

    // The thumbnail draws the markup: the yellow rectangle shows on the grey picture.
    const auto thumb = scrollIntoView(QAccessible::Button, "East face, marked up");
    ASSERT_TRUE(thumb);
    const QImage shot = window->grabWindow();
    const QRect area(window->mapFromGlobal(thumb->rect.topLeft()), thumb->rect.size());
    auto yellowShown = [&] {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (c.red() > 200 && c.green() > 180 && c.blue() < 80) return true;
            }
        return false;
    };
    EXPECT_TRUE(yellowShown());
}

TEST_P(MarkupWindowTest, ALockedJobShowsTheMarkupButNoTools) {
    addPhoto();
    photo->markup = Json::parse(
        R"([{"kind":"arrow","points":[[0.1,0.1],[0.5,0.5]],"color":"#e53935"},{"kind":"x"}])");
    project.status = ProjectStatus::approved;
    showP2();
    press(QAccessible::Button, "Photo 1, marked up");
    ASSERT_TRUE(waitFor(QAccessible::Canvas, "Markup on the photo"));
    for (const char* tool : {"Pen", "Arrow", "Red", "Thick"})
        EXPECT_FALSE(find(QAccessible::RadioButton, tool)) << tool;
    for (const char* action : {"Undo", "Redo", "Clear markup", "Delete"})
        EXPECT_FALSE(find(QAccessible::Button, action)) << action;
    expectEveryControlNamed();
    // A drag over the picture draws nothing.
    drag(onPicture(0.3, 0.3), onPicture(0.8, 0.8));
    press(QAccessible::Button, "Done");
    ASSERT_TRUE(waitGone(QAccessible::Canvas, "Markup on the photo"));
    await(h.store->whenIdle());
    EXPECT_EQ(photo->markup.size(), 2u);
}

TEST_P(MarkupWindowTest, TabReachesEveryToolOfTheViewer) {
    addPhoto();
    showP2();
    press(QAccessible::Button, "Photo 1");
    ASSERT_TRUE(waitFor(QAccessible::Canvas, "Markup on the photo"));
    // One shape, so that the list of shapes shows.
    press(QAccessible::RadioButton, "Arrow");
    drag(onPicture(0.3, 0.3), onPicture(0.6, 0.6));
    ASSERT_TRUE(hasShape("1. Red arrow"));
    // Tab brought the keyboard to the picture to draw there: the walk starts from it.
    ASSERT_TRUE(canvas()->hasActiveFocus());
    QStringList reached;
    for (const testing::AccessibleNode& node : tabWalk()) reached.append(node.name);
    for (const char* control : {"Pen", "Arrow", "Ellipse", "Rectangle", "Text", "Measure", "Red",
                                "Yellow", "White", "Thin", "Medium", "Thick", "Undo",
                                "Clear markup", "1. Red arrow", "Caption", "Delete", "Done"})
        EXPECT_TRUE(reached.contains(control))
            << control << ": " << reached.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sizes, MarkupWindowTest, testing::kWideAndNarrow, testing::sizeName);

}  // namespace
}  // namespace kestrova
