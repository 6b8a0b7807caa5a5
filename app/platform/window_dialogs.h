#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPromise>
#include <QVariant>
#include <map>
#include <memory>

#include "platform/dialogs.h"

namespace kestrova {

// The dialogs of the program's window: each request goes to the window's DialogHost, which
// makes the dialog, shows it and hands the user's answer back.
class WindowDialogs : public QObject, public Dialogs {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made at start-up")
    // How many dialogs are shown or asked for and not yet answered.
    Q_PROPERTY(int pending READ pending NOTIFY pendingChanged)

  public:
    explicit WindowDialogs(QObject* parent = nullptr);
    ~WindowDialogs() override;

    QFuture<QVariant> request(DialogRequest request) override;

    // The host's answer to request `id`; null when the dialog was dismissed. Only the first
    // answer counts.
    Q_INVOKABLE void answer(int id, const QVariant& answer);
    // The host has made the dialog of request `id`: its view model goes with it.
    Q_INVOKABLE void adopt(int id, QObject* dialog);

    int pending() const { return static_cast<int>(promises_.size()); }

  signals:
    // properties holds the request's properties and, when it has one, its view model as
    // "model".
    void requested(int id, const QString& dialog, const QVariantMap& properties);
    void pendingChanged();

  private:
    int nextId_ = 1;
    std::map<int, std::unique_ptr<QPromise<QVariant>>> promises_;
    std::map<int, std::unique_ptr<QObject>> models_;
};

}  // namespace kestrova
