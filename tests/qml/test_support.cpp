#include "test_support.h"

#include <QVariantMap>

#include <QBuffer>
#include <QImage>

#include "demo/demo.h"
#include "models/futures.h"
#include "models/ids.h"
#include "widgets/pickers.h"

namespace kestrova::testing {

TestSupport::TestSupport()
    : example_(std::make_unique<Harness>()), empty_(std::make_unique<Harness>()) {
    example_->add(exampleProject());
}

TestSupport::~TestSupport() = default;

PlanCountsValue TestSupport::planCounts(int done, int reason, int skipped, int inProgress,
                                        int notStarted) const {
    return PlanCountsValue(PlanCounts{done, reason, skipped, inProgress, notStarted});
}

QVariantList TestSupport::photoChoices(bool camera) const {
    QVariantList maps;
    for (const PhotoChoice& choice : kestrova::photoChoices(camera))
        maps.append(QVariantMap{{"icon", choice.icon}, {"title", choice.label}, {"subtitle", ""}});
    return maps;
}

QString TestSupport::storedPhoto() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(0x1d, 0x4f, 0xd7));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    const QString fileId = newId();
    await(example_->state->putPhotoFile(fileId, jpeg));
    return fileId;
}

void TestSupport::showMessage(const QString& text) {
    example_->scope->messages()->show(text);
}

PlainScreen* TestSupport::plainScreen(const QString& title) {
    // A child of this object, so that QML does not take it.
    auto* screen = new PlainScreen(
        *example_->scope, [title] { return title; }, this);
    screen->flush();
    return screen;
}

void TestSupport::answer(const QString& text) {
    lastAnswer_ = text;
    emit answered();
}

void TestSupport::askText(const QString& initial, const QString& title) {
    dialogs_.askText(initial, title).then(this, [this](const std::optional<QString>& text) {
        answer(text ? "text:" + *text : "none");
    });
}

void TestSupport::confirm(const QString& title) {
    dialogs_.confirm(title, "Message").then(this, [this](bool ok) { answer(ok ? "yes" : "no"); });
}

void TestSupport::pickZip() {
    kestrova::pickZip(files_).then(this, [this](const std::optional<QString>& path) {
        answer(path ? "path:" + *path : "none");
    });
}

}  // namespace kestrova::testing
