#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QTimer>

namespace kestrova {

// The short message at the bottom of the window: shown for 4 seconds, a newer one replacing
// it at once.
class Messages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made at start-up")
    Q_PROPERTY(QString text READ text NOTIFY textChanged)

  public:
    static constexpr int kShownMs = 4000;

    explicit Messages(QObject* parent = nullptr);

    // The message shown now; empty when there is none.
    QString text() const { return text_; }
    void show(const QString& text);
    Q_INVOKABLE void dismiss();

  signals:
    void textChanged();

  private:
    QString text_;
    QTimer timer_;
};

}  // namespace kestrova
