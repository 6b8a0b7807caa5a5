#pragma once

#include <QtQml/qqmlregistration.h>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QUrl>
#include <QVariant>
#include <memory>
#include <vector>

namespace kestrova {

class ScreenController;

// The window's one stack of screens. C++ decides: a controller made with its inputs is pushed
// here, and its future gives the screen's result when the screen closes. The shell's StackView
// carries it out: it shows the controller's page with the controller as its `controller`.
//
// Only the screen on top is shown. The navigator owns the root, and every other screen until
// its page adopts it; a screen closed before any page took it is deleted later.
class Navigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made at start-up")
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)

  public:
    explicit Navigator(QObject* parent = nullptr);
    ~Navigator() override;

    // The screen at the bottom of the stack (the home screen); it is never closed, and it
    // outlives the pages that show it.
    void setRoot(std::unique_ptr<ScreenController> root);
    // Shows the screen on top of the others; the future gives its result when it closes, or
    // null when it closes without one.
    QFuture<QVariant> push(std::unique_ptr<ScreenController> screen);
    // Closes `screen`, which must be on top, with its result.
    void close(ScreenController* screen, const QVariant& result = {});
    // The back action of `screen`, which must be on top: asks whether it may be left, then
    // closes it without a result.
    void back(ScreenController* screen);

    ScreenController* root() const;
    ScreenController* top() const;
    // How many screens are on top of the root.
    int depth() const { return static_cast<int>(stack_.size()); }

    // The page of the module that shows a screen, as the shell loads it.
    static QUrl pageUrl(const QString& fileInModule);

    // The shell made `page` for `screen`: the page owns the screen from now on.
    Q_INVOKABLE void adopt(QObject* screen, QObject* page);
    // The shell's StackView, for the root's page.
    Q_INVOKABLE QObject* rootScreen() const;
    Q_INVOKABLE QUrl rootPage() const;

  signals:
    void pushRequested(const QUrl& page, QObject* screen);
    void popRequested();
    void depthChanged();

  private:
    struct Entry {
        QPointer<ScreenController> screen;
        std::unique_ptr<QPromise<QVariant>> result;
    };
    void release(ScreenController* screen);
    void dropDestroyed();

    QPointer<ScreenController> root_;
    std::vector<Entry> stack_;
};

}  // namespace kestrova
