#pragma once

#include <QtQml/qqmlregistration.h>
#include <QFuture>
#include <QObject>
#include <QString>
#include <optional>

#include "models/test_template.h"

namespace kestrova {

class Dialogs;

// What the band dialog holds while it is open: the name, the limit as typed and the flag.
// "OK" is offered only with a name.
class BandDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the block editor")
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(QString upTo READ upTo WRITE setUpTo NOTIFY upToChanged)
    Q_PROPERTY(bool flag READ flag WRITE setFlag NOTIFY flagChanged)
    Q_PROPERTY(bool canAccept READ canAccept NOTIFY labelChanged)

  public:
    explicit BandDialogModel(const std::optional<Band>& band, QObject* parent = nullptr);

    QString label() const { return label_; }
    void setLabel(const QString& label);
    QString upTo() const { return upTo_; }
    void setUpTo(const QString& upTo);
    bool flag() const { return flag_; }
    void setFlag(bool flag);
    bool canAccept() const { return !label_.trimmed().isEmpty(); }

    // The band as the fields say: the trimmed name, the limit when it reads as a number.
    Band result() const;

  signals:
    void labelChanged();
    void upToChanged();
    void flagChanged();

  private:
    QString label_;
    QString upTo_;
    bool flag_ = false;
};

// Asks for a band with the band dialog, starting from `band` or from nothing: the band on
// "OK", none when cancelled or dismissed.
QFuture<std::optional<Band>> askBand(Dialogs& dialogs, const std::optional<Band>& band);

}  // namespace kestrova
