#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPromise>
#include <QVariantList>
#include <map>
#include <memory>
#include <variant>

#include "widgets/dialogs.h"

namespace kestrova {

// The dialogs of the program's window: each request goes to the window's DialogHost, which
// shows the QML dialog and hands the user's answer back.
class WindowDialogs : public QObject, public Dialogs {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made at start-up")

  public:
    explicit WindowDialogs(QObject* parent = nullptr);
    ~WindowDialogs() override;

    QFuture<std::optional<ImageSource>> choosePhotoSource(
        const QString& title, const std::vector<PhotoChoice>& choices) override;

    // The host's answers. A dismissed dialog answers as cancelled.
    Q_INVOKABLE void answerText(int id, bool accepted, const QString& text);
    Q_INVOKABLE void answerConfirm(int id, bool accepted);
    // The index of the chosen photo source, or -1.
    Q_INVOKABLE void answerPhotoSource(int id, int choice);

  signals:
    void askTextRequested(int id, const QString& initial, const QString& title,
                          const QString& label);
    void confirmRequested(int id, const QString& title, const QString& message, const QString& ok);
    // choices: maps of label and icon, in order.
    void photoSourceRequested(int id, const QString& title, const QVariantList& choices);

  protected:
    QFuture<std::optional<QString>> showAskText(const QString& initial, const QString& title,
                                                const QString& label) override;
    QFuture<bool> showConfirm(const QString& title, const QString& message,
                              const QString& ok) override;

  private:
    using TextPromise = QPromise<std::optional<QString>>;
    using ConfirmPromise = QPromise<bool>;
    struct SourcePromise {
        QPromise<std::optional<ImageSource>> promise;
        std::vector<PhotoChoice> choices;
    };
    using Pending = std::variant<std::unique_ptr<TextPromise>, std::unique_ptr<ConfirmPromise>,
                                 std::unique_ptr<SourcePromise>>;

    template <typename P>
    std::unique_ptr<P> take(int id);

    int nextId_ = 1;
    std::map<int, Pending> pending_;
};

}  // namespace kestrova
