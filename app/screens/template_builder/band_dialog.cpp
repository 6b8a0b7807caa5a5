/*
 * Holds the fields of the band dialog as text and turns them into a Band; askBand hands the model
 * to the dialog and reads it back once the answer comes.
 */
#include "screens/template_builder/band_dialog.h"

#include <QPointer>

#include "platform/dialogs.h"
#include "screens/template_builder/block_texts.h"

namespace kestrova {

BandDialogModel::BandDialogModel(const std::optional<Band>& band, QObject* parent)
    : QObject(parent) {
    if (!band) return;
    label_ = band->label;
    // The limit is kept as text so it can be typed freely; result() reads it back as a number.
    upTo_ = blockTexts::limitText(band->upTo);
    flag_ = band->flag;
}

void BandDialogModel::setLabel(const QString& label) {
    if (label == label_) return;
    label_ = label;
    emit labelChanged();
}

void BandDialogModel::setUpTo(const QString& upTo) {
    if (upTo == upTo_) return;
    upTo_ = upTo;
    emit upToChanged();
}

void BandDialogModel::setFlag(bool flag) {
    if (flag == flag_) return;
    flag_ = flag;
    emit flagChanged();
}

Band BandDialogModel::result() const {
    return {blockTexts::readNumber(upTo_), label_.trimmed(), flag_};
}

QFuture<std::optional<Band>> askBand(Dialogs& dialogs, const std::optional<Band>& band) {
    auto model = std::make_unique<BandDialogModel>(band);
    // The dialog takes ownership of the model, so a QPointer is kept to notice if the model is
    // already gone when the answer comes.
    QPointer<BandDialogModel> held = model.get();
    return dialogs
        .request({QStringLiteral("screens/template_builder/BandDialog.qml"), {}, std::move(model)})
        .then([held](const QVariant& answer) -> std::optional<Band> {
            // The model goes with the dialog: it is read as the answer comes.
            if (dismissed(answer) || !answer.toBool() || !held || !held->canAccept())
                return std::nullopt;
            return held->result();
        });
}

}  // namespace kestrova
