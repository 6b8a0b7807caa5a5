#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

#include "models/datetime.h"
#include "models/project.h"

namespace kestrova {

// The approval dialog's rules: its three texts and the reviewed box, and whether "Approve and
// lock" may be pressed (the box ticked, the name and the signature not blank). Its answer is
// the map `answer`, read back by approvalFrom.
class ApprovalDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the report screen")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString qualification READ qualification WRITE setQualification NOTIFY changed)
    Q_PROPERTY(QString signature READ signature WRITE setSignature NOTIFY changed)
    Q_PROPERTY(bool reviewed READ reviewed WRITE setReviewed NOTIFY changed)
    Q_PROPERTY(bool canApprove READ canApprove NOTIFY changed)
    Q_PROPERTY(QVariantMap answer READ answer NOTIFY changed)

  public:
    // The name starts as the project's engineer.
    explicit ApprovalDialogModel(const QString& engineer, QObject* parent = nullptr);

    QString name() const { return name_; }
    QString qualification() const { return qualification_; }
    QString signature() const { return signature_; }
    bool reviewed() const { return reviewed_; }
    void setName(const QString& name);
    void setQualification(const QString& qualification);
    void setSignature(const QString& signature);
    void setReviewed(bool reviewed);

    bool canApprove() const;
    // The texts as typed and the box, for the dialog's answer.
    QVariantMap answer() const;

    // The approval an answer of the dialog gives, dated `date`, its texts trimmed; none when
    // the dialog was dismissed or its answer does not allow approval.
    static std::optional<Approval> approvalFrom(const QVariant& answer, const DateTime& date);

  signals:
    void changed();

  private:
    QString name_;
    QString qualification_;
    QString signature_;
    bool reviewed_ = false;
};

// A dialog's answer that is a map, whether it came from C++ or as a JavaScript object.
QVariantMap answerMap(const QVariant& answer);

}  // namespace kestrova
