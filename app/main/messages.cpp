/*
 * show() replaces the text and restarts the single-shot timer, whose timeout calls dismiss();
 * dismiss() signals only when text was shown.
 */
#include "main/messages.h"

namespace kestrova {

Messages::Messages(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    timer_.setInterval(kShownMs);
    connect(&timer_, &QTimer::timeout, this, &Messages::dismiss);
}

void Messages::show(const QString& text) {
    text_ = text;
    timer_.start();
    emit textChanged();
}

void Messages::dismiss() {
    timer_.stop();
    if (text_.isEmpty()) return;
    text_.clear();
    emit textChanged();
}

}  // namespace kestrova
