/*
 * Keeps what the approval dialog's fields hold and turns the dialog's answer into an Approval.
 * Each setter emits changed only when its value really differs, so canApprove and answer are read
 * again only then. approvalFrom applies the same rule as canApprove, but to the answer map, so an
 * answer that does not meet it gives no approval.
 */
#include "screens/report_screen/approval_dialog_model.h"

#include <QJSValue>

#include "platform/dialogs.h"
#include "widgets/set_if_changed.h"

namespace kestrova {
namespace {

// Blank means empty after trimming, so a name of only spaces blocks approval. The qualification
// may stay empty.
bool allowsApproval(bool reviewed, const QString& name, const QString& signature) {
    return reviewed && !name.trimmed().isEmpty() && !signature.trimmed().isEmpty();
}

}  // namespace

ApprovalDialogModel::ApprovalDialogModel(const QString& engineer, QObject* parent)
    : QObject(parent), name_(engineer) {}

void ApprovalDialogModel::setName(const QString& name) {
    if (setIfChanged(name_, name)) emit changed();
}

void ApprovalDialogModel::setQualification(const QString& qualification) {
    if (setIfChanged(qualification_, qualification)) emit changed();
}

void ApprovalDialogModel::setSignature(const QString& signature) {
    if (setIfChanged(signature_, signature)) emit changed();
}

void ApprovalDialogModel::setReviewed(bool reviewed) {
    if (setIfChanged(reviewed_, reviewed)) emit changed();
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
    // The rule is checked again on the map itself, not on this model's fields, because
    // approvalFrom is static and sees only the answer.
    if (!allowsApproval(map.value("reviewed").toBool(), name, signature)) return std::nullopt;
    return Approval{name.trimmed(), map.value("qualification").toString().trimmed(),
                    signature.trimmed(), date};
}

// A JavaScript object comes wrapped as a QJSValue, so it goes through toVariant before becoming a
// map. Any other variant is converted directly.
QVariantMap answerMap(const QVariant& answer) {
    if (answer.metaType() == QMetaType::fromType<QJSValue>())
        return answer.value<QJSValue>().toVariant().toMap();
    return answer.toMap();
}

}  // namespace kestrova
