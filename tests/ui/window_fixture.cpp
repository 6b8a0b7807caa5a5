#include "window_fixture.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QElapsedTimer>
#include <QTest>

#include "main/startup.h"

Q_IMPORT_QML_PLUGIN(KestrovaPlugin)

namespace kestrova::testing {
namespace {

void collect(QAccessibleInterface* node, std::vector<AccessibleNode>& into) {
    if (!node || node->state().invisible) return;
    into.push_back({node->role(), node->text(QAccessible::Name), node->rect(),
                    node->text(QAccessible::Description), bool(node->state().checked),
                    bool(node->state().disabled)});
    for (int i = 0; i < node->childCount(); ++i) collect(node->child(i), into);
}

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

QAccessibleInterface* findInterface(QAccessibleInterface* node, QAccessible::Role role,
                                    const QString& name) {
    if (!node || node->state().invisible) return nullptr;
    if (node->role() == role && node->text(QAccessible::Name) == name) return node;
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* found = findInterface(node->child(i), role, name)) return found;
    return nullptr;
}

}  // namespace

ScreenWindow::ScreenWindow() = default;

ScreenWindow::~ScreenWindow() {
    close();
}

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

void ScreenWindow::close() {
    root.reset();
    window.reset();
    engine.reset();
}

std::vector<AccessibleNode> ScreenWindow::nodes() const {
    std::vector<AccessibleNode> all;
    collect(QAccessible::queryAccessibleInterface(window.get()), all);
    return all;
}

std::optional<AccessibleNode> ScreenWindow::find(QAccessible::Role role,
                                                 const QString& name) const {
    for (const AccessibleNode& n : nodes())
        if (n.role == role && n.name == name) return n;
    return std::nullopt;
}

bool ScreenWindow::waitUntil(const std::function<bool()>& condition, int ms) const {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms) return false;
        QTest::qWait(20);
    }
    return true;
}

std::optional<AccessibleNode> ScreenWindow::waitFor(QAccessible::Role role,
                                                    const QString& name) const {
    std::optional<AccessibleNode> found;
    waitUntil([&] { return (found = find(role, name)).has_value(); });
    return found;
}

bool ScreenWindow::waitGone(QAccessible::Role role, const QString& name) const {
    return waitUntil([&] { return !find(role, name); });
}

void ScreenWindow::press(QAccessible::Role role, const QString& name) {
    QAccessibleInterface* node = nullptr;
    waitUntil([&] {
        node = findInterface(QAccessible::queryAccessibleInterface(window.get()), role, name);
        return node != nullptr;
    });
    ASSERT_TRUE(node) << "nothing of role " << role << " named " << name.toStdString();
    ASSERT_TRUE(node->actionInterface()) << name.toStdString() << " has no actions";
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

void ScreenWindow::typeInto(const QString& name, const QString& text) {
    QAccessibleInterface* node = nullptr;
    waitUntil([&] {
        node = findInterface(QAccessible::queryAccessibleInterface(window.get()),
                             QAccessible::EditableText, name);
        return node != nullptr;
    });
    ASSERT_TRUE(node) << "no editable text named " << name.toStdString();
    auto* item = qobject_cast<QQuickItem*>(node->object());
    ASSERT_TRUE(item);
    item->forceActiveFocus();
    ASSERT_TRUE(waitUntil([item] { return item->hasActiveFocus(); }));
    type(text);
}

bool ScreenWindow::canTypeInto(const QString& name) {
    QAccessibleInterface* node = findInterface(QAccessible::queryAccessibleInterface(window.get()),
                                               QAccessible::EditableText, name);
    auto* item = node ? qobject_cast<QQuickItem*>(node->object()) : nullptr;
    if (!item) return false;
    item->forceActiveFocus();
    QCoreApplication::processEvents();
    return item->hasActiveFocus();
}

void ScreenWindow::type(const QString& text) {
    for (const QChar c : text) {
        const QChar upper = c.toUpper();
        const auto key = upper.unicode() < 0x7f ? Qt::Key(upper.unicode()) : Qt::Key_unknown;
        const auto modifiers = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::sendKeyEvent(QTest::Press, window.get(), key, QString(c), modifiers);
        QTest::sendKeyEvent(QTest::Release, window.get(), key, QString(c), modifiers);
    }
}

void ScreenWindow::retype(const QString& text) {
    key(Qt::Key_A, Qt::ControlModifier);
    type(text);
}

void ScreenWindow::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(window.get(), key, modifiers);
}

void ScreenWindow::expectEveryControlNamed() const {
    for (const AccessibleNode& n : nodes()) {
        if (!isControl(n.role)) continue;
        EXPECT_FALSE(n.name.trimmed().isEmpty())
            << "a control of role " << n.role << " at " << n.rect.x() << "," << n.rect.y()
            << " has no name";
    }
}

}  // namespace kestrova::testing
