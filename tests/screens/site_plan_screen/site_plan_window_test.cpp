// The site plan screen in the assembled program: structures placed from the list through the
// accessibility tree, pins moved with the keys and the mouse, taken off, and opened; a locked
// job's plan only shows.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTest>

#include "demo/demo.h"
#include "models/futures.h"
#include "screens/screens.h"
#include "window_fixture.h"

namespace kestrova {
namespace {

QByteArray planPicture() {
    // 4:3, like most drawings scanned in landscape.
    QImage image(QSize(400, 300), QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class SitePlanWindowTest : public testing::ScreenWindow,
                           public ::testing::WithParamInterface<QSize> {
  protected:
    SitePlanWindowTest() : job(h.add(exampleProject())) {}

    SitePlan& addPlan() { return *await(h.state->addSitePlan(job, "Ground floor", planPicture())); }
    void show(SitePlan& plan, const QString& placeStructureId = {}) {
        open(GetParam());
        h.scope->navigator()->push(screens::sitePlan(*h.scope, job, plan, placeStructureId));
        ASSERT_TRUE(waitFor(QAccessible::Heading, "Ground floor"));
        // The pointer is aimed by where things are: the page must have slid in.
        ASSERT_TRUE(waitUntil([&] {
            const auto view = find(QAccessible::Graphic, "Plan: Ground floor");
            return view && view->rect.left() == window->mapToGlobal(QPoint(0, 0)).x();
        }));
    }
    const QString& idOf(const QString& name) const {
        for (const Structure* s : job.structures())
            if (s->name == name) return s->id;
        throw std::runtime_error("no structure " + name.toStdString());
    }
    // Where the picture stands in the window: it fits the plan's view whole, centred.
    QRectF pictureRect() {
        const auto view = find(QAccessible::Graphic, "Plan: Ground floor");
        EXPECT_TRUE(view);
        if (!view) return {};
        const QRectF r = view->rect;
        const double width = std::min(r.width(), r.height() * 4.0 / 3.0);
        const double height = width * 3.0 / 4.0;
        return {r.center().x() - width / 2, r.center().y() - height / 2, width, height};
    }
    QPoint at(double fx, double fy) {
        const QRectF picture = pictureRect();
        return QPointF(picture.left() + fx * picture.width(), picture.top() + fy * picture.height())
            .toPoint();
    }
    void drag(QPoint from, QPoint to) {
        from = window->mapFromGlobal(from);
        to = window->mapFromGlobal(to);
        QTest::mousePress(window.get(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window.get(), from + (to - from) * step / 10);
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, to);
    }
    bool pinNear(const SitePlan& plan, const QString& name, double x, double y) {
        return waitUntil([&] {
            const SitePin* pin = plan.pinOf(idOf(name));
            return pin && pin->x && pin->y && std::abs(*pin->x - x) < 0.02 &&
                   std::abs(*pin->y - y) < 0.02;
        });
    }

    Project& job;
};

TEST_P(SitePlanWindowTest, StructuresArePlacedMovedTakenOffAndOpened) {
    SitePlan& plan = addPlan();
    show(plan, idOf("PS-04"));
    expectEveryControlNamed();

    // Opened to place PS-04, whose "Place on plan" takes the keyboard once the screen is in:
    // Enter puts it in the middle of the view.
    ASSERT_TRUE(waitUntil([&] {
        const QQuickItem* focused = window->activeFocusItem();
        return focused && focused->property("text") == "Place on plan";
    }));
    key(Qt::Key_Return);
    ASSERT_TRUE(pinNear(plan, "PS-04", 0.5, 0.5));

    press(QAccessible::Button, "Place on plan", "P1");
    ASSERT_TRUE(pinNear(plan, "P1", 0.5, 0.5));
    ASSERT_TRUE(waitFor(QAccessible::Button, "Remove from plan"));
    // The new pin has the keyboard: the arrows move it, right and down.
    key(Qt::Key_Right);
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Down);
    EXPECT_TRUE(waitUntil([&] {
        const SitePin* pin = plan.pinOf(idOf("P1"));
        return pin && *pin->x > 0.54 && *pin->y > 0.5 && *pin->y < 0.51;
    }));
    key(Qt::Key_Delete);
    EXPECT_TRUE(waitUntil([&] { return plan.pinOf(idOf("P1")) == nullptr; }));
    EXPECT_TRUE(plan.pinOf(idOf("PS-04")));

    // P2 placed, and moved off the middle with long steps.
    press(QAccessible::Button, "Place on plan", "P2");
    ASSERT_TRUE(pinNear(plan, "P2", 0.5, 0.5));
    for (int step = 0; step < 4; ++step) key(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_TRUE(pinNear(plan, "P2", 0.7, 0.5));

    ASSERT_TRUE(waitFor(QAccessible::Button, "P2, in progress"));
    std::vector<QString> pins;
    for (const testing::AccessibleNode& node : nodes())
        if (node.role == QAccessible::Button && node.name.contains(", ")) pins.push_back(node.name);
    std::sort(pins.begin(), pins.end());
    EXPECT_EQ(pins, (std::vector<QString>{"P2, in progress", "PS-04, in progress, 1 flag"}));

    press(QAccessible::Button, "P2, in progress");
    EXPECT_TRUE(waitFor(QAccessible::Heading, "P2"));
    EXPECT_EQ(h.openedTitles().back(), "P2");
}

TEST_P(SitePlanWindowTest, ALockedJobShowsItsPinsButNothingMovesThem) {
    SitePlan& plan = addPlan();
    await(h.state->placePin(job, plan, idOf("P1"), 0.25, 0.75));
    job.status = ProjectStatus::approved;
    show(plan);
    expectEveryControlNamed();

    const auto pin = waitFor(QAccessible::Button, "P1, done, 6 flags");
    ASSERT_TRUE(pin);
    EXPECT_FALSE(find(QAccessible::Button, "Place on plan"));
    EXPECT_FALSE(find(QAccessible::Button, "Remove from plan"));
    EXPECT_FALSE(find(QAccessible::Graphic, "Drag P2 onto the plan"));

    drag(pin->rect.center(), at(0.6, 0.3));
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Delete);
    h.settle(*h.scope->navigator()->top());
    ASSERT_TRUE(plan.pinOf(idOf("P1")));
    EXPECT_DOUBLE_EQ(*plan.pinOf(idOf("P1"))->x, 0.25);
    EXPECT_DOUBLE_EQ(*plan.pinOf(idOf("P1"))->y, 0.75);

    press(QAccessible::Button, "P1, done, 6 flags");
    EXPECT_TRUE(waitFor(QAccessible::Heading, "P1"));
}

TEST_P(SitePlanWindowTest, APictureGoneFromTheDataFolderIsSaid) {
    SitePlan& plan = addPlan();
    plan.fileId = "no-such-file";
    show(plan);
    EXPECT_TRUE(
        waitFor(QAccessible::StaticText, "The plan's picture is missing from the data folder."));
}

INSTANTIATE_TEST_SUITE_P(Sizes, SitePlanWindowTest, testing::kWideAndNarrow, testing::sizeName);

}  // namespace
}  // namespace kestrova
