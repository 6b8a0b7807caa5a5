/*
 * Drives a QML screen inside a real window for tests and reads it back through the accessibility
 * tree. open builds the engine, the root item and the shown window, then switches accessibility on
 * and waits for the tree to fill. Lookups walk the visible tree into AccessibleNode snapshots.
 * Actions first reach their element, waiting in place and then scrolling with synthetic wheel
 * turns. The keyboard checks press Tab round the focus cycle and compare the controls reached with
 * every enabled control shown.
 */
#include "window_fixture.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QElapsedTimer>
#include <QMimeData>
#include <QSet>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

#include "main/startup.h"

// Imports the statically linked QML plugin so that the engine set up in open can load its module.
Q_IMPORT_QML_PLUGIN(KestrovaPlugin)

namespace kestrova::testing {
namespace {

// Copies role, name, screen rectangle, description, value, checked and disabled into a plain
// value. The result stays usable after the interface itself changes or goes away.
AccessibleNode nodeOf(QAccessibleInterface* node) {
    return {node->role(),
            node->text(QAccessible::Name),
            node->rect(),
            node->text(QAccessible::Description),
            node->text(QAccessible::Value),
            bool(node->state().checked),
            bool(node->state().disabled)};
}

// Walks depth first, parents before children. An invisible node is skipped along with everything
// under it, and a null child is ignored.
void collect(QAccessibleInterface* node, std::vector<AccessibleNode>& into) {
    if (!node || node->state().invisible) return;
    into.push_back(nodeOf(node));
    for (int i = 0; i < node->childCount(); ++i) collect(node->child(i), into);
}

// The roles that Tab should reach and that must carry a name; a group is not counted here.
bool isControl(QAccessible::Role role) {
    switch (role) {
        case QAccessible::Button:
        case QAccessible::PageTab:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::EditableText:
        case QAccessible::ComboBox:
        case QAccessible::Link:
            return true;
        default:
            return false;
    }
}

// The first element of that role and name (and description, when one is given).
QAccessibleInterface* findInterface(QAccessibleInterface* node, QAccessible::Role role,
                                    const QString& name, const QString* description = nullptr) {
    // Searches in the same order as collect and returns the first match. The description is
    // compared only when one is passed, and invisible subtrees are never searched.
    if (!node || node->state().invisible) return nullptr;
    if (node->role() == role && node->text(QAccessible::Name) == name &&
        (!description || node->text(QAccessible::Description) == *description))
        return node;
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* found = findInterface(node->child(i), role, name, description))
            return found;
    return nullptr;
}

// What scrolling changes in the tree: which elements are in it, and where.
QString layoutOf(const std::vector<AccessibleNode>& nodes) {
    // Two equal strings mean no element appeared, vanished or moved up or down, which is how a
    // finished or failed scroll is detected.
    QString text;
    for (const AccessibleNode& n : nodes)
        text += n.name + QLatin1Char('@') + QString::number(n.rect.y()) + QLatin1Char(';');
    return text;
}

// Waits before scrolling for an element to come: most come at once, after an action.
constexpr int kBeforeScrolling = 1500;

}  // namespace

ScreenWindow::ScreenWindow() = default;

// Closing here keeps teardown in the order close sets out.
ScreenWindow::~ScreenWindow() {
    close();
}

// The engine is prepared before the root is created from it. The root is sized to the window, and
// the window must be exposed before it is activated. Any failed assertion returns from open early.
// The final wait asks for more than three visible nodes.
void ScreenWindow::open(QSize size) {
    engine = std::make_unique<QQmlEngine>();
    prepareEngine(*engine);
    window = std::make_unique<QQuickWindow>();
    window->resize(size);
    root.reset(createRoot(*engine, *h.scope));
    root->setParentItem(window->contentItem());
    root->setSize(size);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->requestActivate();
    // As when a screen reader or automation connects: the controls set up their roles.
    QAccessible::setActive(true);
    ASSERT_TRUE(waitUntil([this] { return nodes().size() > 3; }));
}

// The root item goes first, then the window it was shown in, then the engine that made it. Each
// reset does nothing on an empty pointer, so closing twice is harmless.
void ScreenWindow::close() {
    root.reset();
    window.reset();
    engine.reset();
}

// Takes a fresh snapshot on every call; nothing is cached between calls.
std::vector<AccessibleNode> ScreenWindow::nodes() const {
    std::vector<AccessibleNode> all;
    collect(QAccessible::queryAccessibleInterface(window.get()), all);
    return all;
}

// Looks once, without waiting or scrolling, and returns the first match in tree order.
std::optional<AccessibleNode> ScreenWindow::find(QAccessible::Role role,
                                                 const QString& name) const {
    for (const AccessibleNode& n : nodes())
        if (n.role == role && n.name == name) return n;
    return std::nullopt;
}

// Tests the condition before any wait, so one already true costs nothing. Between tries it waits
// 20 ms while running the event loop, and it gives up once more than ms has passed.
bool ScreenWindow::waitUntil(const std::function<bool()>& condition, int ms) const {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms) return false;
        QTest::qWait(20);
    }
    return true;
}

// Goes through reach, so it may wait and scroll the view before returning the snapshot.
std::optional<AccessibleNode> ScreenWindow::waitFor(QAccessible::Role role,
                                                    const QString& name) const {
    if (QAccessibleInterface* node = reach(role, name)) return nodeOf(node);
    return std::nullopt;
}

// Polls the current tree only; it never scrolls.
bool ScreenWindow::waitGone(QAccessible::Role role, const QString& name) const {
    return waitUntil([&] { return !find(role, name); });
}

// Presses through the element's accessible action rather than a mouse click. If the element or its
// actions are missing, the assertion returns before anything is pressed.
void ScreenWindow::press(QAccessible::Role role, const QString& name) {
    QAccessibleInterface* node = reach(role, name);
    ASSERT_TRUE(node) << "nothing of role " << role << " named " << name.toStdString();
    ASSERT_TRUE(node->actionInterface()) << name.toStdString() << " has no actions";
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// The description tells apart elements that share a role and a name.
void ScreenWindow::press(QAccessible::Role role, const QString& name, const QString& description) {
    QAccessibleInterface* node = reach(role, name, &description);
    ASSERT_TRUE(node) << "nothing of role " << role << " named " << name.toStdString()
                      << " described as " << description.toStdString();
    ASSERT_TRUE(node->actionInterface()) << name.toStdString() << " has no actions";
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

void ScreenWindow::typeInto(const QString& name, const QString& text) {
    QAccessibleInterface* node = reach(QAccessible::EditableText, name);
    ASSERT_TRUE(node) << "no editable text named " << name.toStdString();
    typeInto(node, text);
}

// Keys are sent to the window and land on whatever holds the focus. So the item must have active
// focus before any text is typed.
void ScreenWindow::typeInto(QAccessibleInterface* node, const QString& text) {
    auto* item = qobject_cast<QQuickItem*>(node->object());
    ASSERT_TRUE(item);
    item->forceActiveFocus();
    ASSERT_TRUE(waitUntil([item] { return item->hasActiveFocus(); }));
    type(text);
}

// Unlike typeInto, it neither waits nor scrolls. It tries to take the focus after one pass of
// events and reports whether the field accepted it.
bool ScreenWindow::canTypeInto(const QString& name) {
    QAccessibleInterface* node = findInterface(QAccessible::queryAccessibleInterface(window.get()),
                                               QAccessible::EditableText, name);
    auto* item = node ? qobject_cast<QQuickItem*>(node->object()) : nullptr;
    if (!item) return false;
    item->forceActiveFocus();
    QCoreApplication::processEvents();
    return item->hasActiveFocus();
}

// Each character is a press and release sent to the window. The key code is the uppercase form
// when that is below 0x7f, and unknown otherwise, with the character always sent as text. Shift is
// added only for uppercase letters: 'a' is Key_A alone, 'A' is Key_A with Shift, and 'é' is an
// unknown key with its text.
void ScreenWindow::type(const QString& text) {
    for (const QChar c : text) {
        const QChar upper = c.toUpper();
        const auto key = upper.unicode() < 0x7f ? Qt::Key(upper.unicode()) : Qt::Key_unknown;
        const auto modifiers = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::sendKeyEvent(QTest::Press, window.get(), key, QString(c), modifiers);
        QTest::sendKeyEvent(QTest::Release, window.get(), key, QString(c), modifiers);
    }
}

// Ctrl+A first, so that the typed text replaces the field's whole selected contents.
void ScreenWindow::retype(const QString& text) {
    key(Qt::Key_A, Qt::ControlModifier);
    type(text);
}

void ScreenWindow::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(window.get(), key, modifiers);
}

// Tries three ways in turn: waiting in place up to kBeforeScrolling ms, then scrolling to the end
// and back to the top, then one more wait with the default time. It returns null only if all three
// fail.
QAccessibleInterface* ScreenWindow::reach(QAccessible::Role role, const QString& name,
                                          const QString* description) const {
    QAccessibleInterface* node = nullptr;
    const auto present = [&] {
        node = findInterface(QAccessible::queryAccessibleInterface(window.get()), role, name,
                             description);
        return node != nullptr;
    };
    if (!waitUntil(present, kBeforeScrolling) && !scrollUntil(present)) waitUntil(present);
    return node;
}

// The wheel turns at the horizontal centre, 60 percent of the way down, 120 units per notch.
// Negative notches scroll down, as scrollUntil uses them. The clock is static, so every window
// shares it; it starts at the first turn, and timestamps begin at 1000.
void ScreenWindow::wheel(int notches) const {
    const QPointF at(window->width() / 2.0, window->height() * 0.6);
    QWheelEvent event(at, window->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Views take the wheel's speed from the time between turns, as a real wheel gives it.
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    event.setTimestamp(ulong(clock.elapsed()) + 1000);
    QCoreApplication::sendEvent(window.get(), &event);
}

// Turns the wheel and waits until the view is at rest; false when nothing moved (the view is
// at its end).
bool ScreenWindow::turnWheel(int notches) const {
    // If the tree does not change within 600 ms, the view was already at its end. After that, it
    // polls about every 40 ms until two snapshots in a row agree, for at most 2000 ms. It returns
    // true even when the view never settles.
    const QString before = layoutOf(nodes());
    wheel(notches);
    // A turn of the wheel starts a short animation, on the next frames.
    if (!waitUntil([&] { return layoutOf(nodes()) != before; }, 600)) return false;
    QString now = layoutOf(nodes());
    waitUntil(
        [&] {
            QTest::qWait(40);
            const QString seen = layoutOf(nodes());
            const bool still = seen == now;
            now = seen;
            return still;
        },
        2000);
    return true;
}

// Each direction takes up to 200 turns of two notches and stops early once a turn moves nothing.
// The condition is checked once more after both passes.
bool ScreenWindow::scrollUntil(const std::function<bool()>& found) const {
    // Down to the end, then back up to the top.
    for (const int notches : {-2, 2}) {
        for (int step = 0; step < 200; ++step) {
            if (found()) return true;
            if (!turnWheel(notches)) break;
        }
    }
    return found();
}

// The view is taken in screen coordinates so that it compares with the elements' rectangles. For a
// window 800 high at y 0, centres from 97 to 702 pass. An element above that band turns the wheel
// up one notch, one below turns it down. It stops after 200 turns or when nothing moves, and may
// still return an element outside the band.
std::optional<AccessibleNode> ScreenWindow::scrollIntoView(QAccessible::Role role,
                                                           const QString& name) const {
    const QRect view(window->mapToGlobal(QPoint(0, 0)), window->size());
    std::optional<AccessibleNode> node = waitFor(role, name);
    for (int step = 0; node && step < 200; ++step) {
        const int y = node->rect.center().y();
        // Clear of the bars at the top and bottom of the screen.
        if (y > view.top() + 96 && y < view.bottom() - 96) break;
        if (!turnWheel(y < view.top() + 96 ? 1 : -1)) break;
        node = find(role, name);
    }
    return node;
}

// The target's centre is mapped into window coordinates, and the files go as local file URLs in a
// copy drag. The drop is sent only if the move event was accepted.
void ScreenWindow::dropOn(QAccessible::Role role, const QString& name, const QStringList& paths) {
    const auto target = scrollIntoView(role, name);
    ASSERT_TRUE(target) << name.toStdString();
    const QPoint at = window->mapFromGlobal(target->rect.center());
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths) urls.append(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &move);
    ASSERT_TRUE(move.isAccepted()) << "the drop target turned the files down";
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &drop);
}

namespace {

// The control (or group of controls, such as a segmented picker) that has the focus.
QAccessibleInterface* focusedControl(QQuickWindow& window) {
    for (QObject* item = window.activeFocusItem(); item; item = item->parent()) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(item);
        if (node && (isControl(node->role()) || node->role() == QAccessible::Grouping)) return node;
    }
    return nullptr;
}

// Once any ancestor was reached by Tab, its whole subtree counts as reached. Only visible, enabled
// controls outside all reached objects are listed.
void collectControls(QAccessibleInterface* node, const QSet<QObject*>& reached, bool inReached,
                     std::vector<AccessibleNode>& missed) {
    if (!node || node->state().invisible) return;
    inReached = inReached || reached.contains(node->object());
    if (isControl(node->role()) && !node->state().disabled && !inReached)
        missed.push_back(nodeOf(node));
    for (int i = 0; i < node->childCount(); ++i)
        collectControls(node->child(i), reached, inReached, missed);
}

}  // namespace

// Presses Tab up to limit times. A press that leaves no focus still counts toward the limit. The
// walk ends when the focus returns to the first item it reached. If that never happens, a NoRole
// entry is added last. reachedByTab_ is refilled on every walk for keyboardGaps to read.
std::vector<AccessibleNode> ScreenWindow::tabWalk(int limit) {
    std::vector<AccessibleNode> walk;
    reachedByTab_.clear();
    QObject* first = nullptr;
    for (int i = 0; i < limit; ++i) {
        key(Qt::Key_Tab);
        QCoreApplication::processEvents();
        QObject* now = window->activeFocusItem();
        if (!now) continue;
        if (now == first) return walk;
        if (!first) first = now;
        if (QAccessibleInterface* node = focusedControl(*window)) {
            reachedByTab_.insert(node->object());
            walk.push_back(nodeOf(node));
        }
    }
    walk.push_back({QAccessible::NoRole,
                    QStringLiteral("(the focus did not come back round)"),
                    {},
                    {},
                    {},
                    false,
                    false});
    return walk;
}

// Reports the NoRole entry if the Tab cycle did not close. It also reports every enabled, visible
// control Tab did not reach, with its role in hex, unless the control's name is in otherKeys.
QStringList ScreenWindow::keyboardGaps(const QStringList& otherKeys, int limit) {
    QStringList gaps;
    const std::vector<AccessibleNode> walk = tabWalk(limit);
    if (!walk.empty() && walk.back().role == QAccessible::NoRole) gaps.append(walk.back().name);
    std::vector<AccessibleNode> missed;
    collectControls(QAccessible::queryAccessibleInterface(window.get()), reachedByTab_, false,
                    missed);
    for (const AccessibleNode& n : missed)
        if (!otherKeys.contains(n.name))
            gaps.append(QStringLiteral("Tab never reaches role 0x") + QString::number(n.role, 16) +
                        QLatin1Char(' ') + n.name);
    return gaps;
}

// Records a non-fatal failure, with role and position, for each visible control whose name is
// empty or only whitespace.
void ScreenWindow::expectEveryControlNamed() const {
    for (const AccessibleNode& n : nodes()) {
        if (!isControl(n.role)) continue;
        EXPECT_FALSE(n.name.trimmed().isEmpty())
            << "a control of role " << n.role << " at " << n.rect.x() << "," << n.rect.y()
            << " has no name";
    }
}

// Names each sized test after its size, so QSize(1280, 720) becomes 1280x720, using only letters
// and digits.
std::string sizeName(const ::testing::TestParamInfo<QSize>& size) {
    return std::to_string(size.param.width()) + "x" + std::to_string(size.param.height());
}

}  // namespace kestrova::testing
