#pragma once

#include <gtest/gtest.h>

#include <QAccessible>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRect>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fakes.h"

namespace kestrova::testing {

// One element of the accessibility tree, as a screen reader reads it.
struct AccessibleNode {
    QAccessible::Role role;
    QString name;
    QRect rect;
    QString description;
    // A field's text, a bar's value.
    QString value;
    bool checked = false;
    bool disabled = false;
};

// The program's screens over a harness in an offscreen window, driven as screen readers and
// UI automation drive them: found and pressed through the accessibility tree, typed into with
// the keyboard. The dialogs are the window's own (the harness's other platform services are
// fakes), so a test goes through them as a user does.
//
// Its helpers are public, so that a stage of a long test can live in a file of its own.
class ScreenWindow : public ::testing::Test {
  public:
    ScreenWindow();
    ~ScreenWindow() override;

    // Shows the root of the screens in a window of this size.
    void open(QSize size);
    void close();

    std::vector<AccessibleNode> nodes() const;
    std::optional<AccessibleNode> find(QAccessible::Role role, const QString& name) const;
    // Waits (up to five seconds) until the condition holds; false when it never did.
    bool waitUntil(const std::function<bool()>& condition, int ms = 5000) const;
    // Waits until an element of that role and name is in the tree; gives it. Lists make only
    // the rows in view: when it does not come, the window is scrolled with the mouse wheel,
    // down to the end and back up, looking for it (so do `press` and `typeInto`).
    std::optional<AccessibleNode> waitFor(QAccessible::Role role, const QString& name) const;
    // Waits until no element of that role and name is left in the tree.
    bool waitGone(QAccessible::Role role, const QString& name) const;
    // Presses the control through its accessible action, as automation would; fails the test
    // when there is none of that role and name.
    void press(QAccessible::Role role, const QString& name);
    // The same for one of several controls of that name, told apart by their description.
    void press(QAccessible::Role role, const QString& name, const QString& description);
    // Gives the keyboard focus to the editable text of that name, and types into it.
    void typeInto(const QString& name, const QString& text);
    // The same for an editable text already found.
    void typeInto(QAccessibleInterface* node, const QString& text);
    // Whether the editable text of that name takes the keyboard: a field switched off does
    // not (Qt 6.4 leaves `disabled` out of the tree's states).
    bool canTypeInto(const QString& name);
    // Types with the keyboard into whatever has the focus.
    void type(const QString& text);
    // Replaces the whole text of the field that has the focus.
    void retype(const QString& text);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Turns the mouse wheel over the middle of the window: negative scrolls down.
    void wheel(int notches) const;
    // Scrolls with the wheel, down to the end and back up, until `found` holds; false when it
    // never did.
    bool scrollUntil(const std::function<bool()>& found) const;
    // Scrolls with the wheel until the element stands inside the window; gives it.
    std::optional<AccessibleNode> scrollIntoView(QAccessible::Role role, const QString& name) const;
    // Drags the files over the window and drops them on the element, as a file manager does.
    void dropOn(QAccessible::Role role, const QString& name, const QStringList& paths);
    void expectEveryControlNamed() const;
    // Presses Tab, from where the focus is, until it comes back round (at most `limit`
    // presses); gives the controls (or groups) the focus stood on, in order, and a last
    // element of no role when it did not come round.
    std::vector<AccessibleNode> tabWalk(int limit = 300);
    // Every control of the tree that Tab never reaches (but those named in `otherKeys`, which
    // other keys reach), and a focus that never comes back round, as messages.
    QStringList keyboardGaps(const QStringList& otherKeys = {}, int limit = 300);

    Harness h{Harness::DialogKind::window};
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> root;

  private:
    // The element's interface once it is in the tree, waited and scrolled for; or null.
    QAccessibleInterface* reach(QAccessible::Role role, const QString& name,
                                const QString* description = nullptr) const;
    bool turnWheel(int notches) const;
    QSet<QObject*> reachedByTab_;
};

// The two windows a screen is checked in: the usual size, and a narrow one. For
// INSTANTIATE_TEST_SUITE_P of a test whose parameter is the window's size, with `sizeName`.
inline const auto kWideAndNarrow = ::testing::Values(QSize(1280, 720), QSize(420, 860));
std::string sizeName(const ::testing::TestParamInfo<QSize>& size);

}  // namespace kestrova::testing
