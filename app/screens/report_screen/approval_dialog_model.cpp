#include "screens/report_screen/approval_dialog_model.h"

#include <QJSValue>

#include "platform/dialogs.h"

namespace kestrova {
namespace {

bool allowsApproval(bool reviewed, const QString& name, const QString& signature) {
    return reviewed && !name.trimmed().isEmpty() && !signature.trimmed().isEmpty();
}

}  // namespace

ApprovalDialogModel::ApprovalDialogModel(const QString& engineer, QObject* parent)
    : QObject(parent), name_(engineer) {}

template <typename T>
void ApprovalDialogModel::set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    emit changed();
}

void ApprovalDialogModel::setName(const QString& name) {
    set(name_, name);
}

void ApprovalDialogModel::setQualification(const QString& qualification) {
    set(qualification_, qualification);
}

void ApprovalDialogModel::setSignature(const QString& signature) {
    set(signature_, signature);
}

void ApprovalDialogModel::setReviewed(bool reviewed) {
    set(reviewed_, reviewed);
}

bool ApprovalDialogModel::canApprove() const {
    return allowsApproval(reviewed_, name_, signature_);
}

QVariantMap ApprovalDialogModel::answer() const {
    return {{"name", name_},
            {"qualification", qualification_},
            {"signature", signature_},
            {"reviewed", reviewed_}};
}

std::optional<Approval> ApprovalDialogModel::approvalFrom(const QVariant& answer,
                                                          const DateTime& date) {
    if (dismissed(answer)) return std::nullopt;
    const QVariantMap map = answerMap(answer);
    const QString name = map.value("name").toString();
    const QString signature = map.value("signature").toString();
    if (!allowsApproval(map.value("reviewed").toBool(), name, signature)) return std::nullopt;
    return Approval{name.trimmed(), map.value("qualification").toString().trimmed(),
                    signature.trimmed(), date};
}

QVariantMap answerMap(const QVariant& answer) {
    if (answer.metaType() == QMetaType::fromType<QJSValue>())
        return answer.value<QJSValue>().toVariant().toMap();
    return answer.toMap();
}

}  // namespace kestrova
