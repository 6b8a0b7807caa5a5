#include "fakes.h"

#include "models/futures.h"
#include "templates/templates.h"

namespace kestrova::testing {

QFuture<std::optional<QString>> FakeFileDialogs::openFile(const FileType& type) {
    openTypes.push_back(type);
    return readyFuture(openAnswer);
}

QFuture<std::optional<QString>> FakeFileDialogs::saveFile(const QString& suggestedName,
                                                          const FileType&) {
    suggestedNames.push_back(suggestedName);
    return readyFuture(saveAnswer);
}

QFuture<std::optional<QByteArray>> FakeImagePicker::pickImage(ImageSource source) {
    asked.push_back(source);
    return readyFuture(answer);
}

QFuture<std::optional<ImageSource>> FakeDialogs::choosePhotoSource(
    const QString&, const std::vector<PhotoChoice>& choices) {
    offered.push_back(choices);
    return readyFuture(sourceAnswer);
}

QFuture<std::optional<QString>> FakeDialogs::showAskText(const QString&, const QString&,
                                                         const QString&) {
    return readyFuture<std::optional<QString>>(std::nullopt);
}

QFuture<bool> FakeDialogs::showConfirm(const QString&, const QString&, const QString&) {
    return readyFuture(false);
}

Harness::Harness() {
    store = std::make_shared<FileStore>(dir.path(), io);
    state = AppState::load(store, builtInTemplates());
    PlatformServices services;
    auto fileDialogs = std::make_unique<FakeFileDialogs>();
    auto imagePicker = std::make_unique<FakeImagePicker>();
    auto launcher = std::make_unique<FakeUrlLauncher>();
    auto fakeDialogs = std::make_unique<FakeDialogs>();
    files = fileDialogs.get();
    images = imagePicker.get();
    urls = launcher.get();
    dialogs = fakeDialogs.get();
    services.files = std::move(fileDialogs);
    services.images = std::move(imagePicker);
    services.urls = std::move(launcher);
    services.clipboard = std::make_unique<FakeClipboard>();
    services.dialogs = std::move(fakeDialogs);
    services.importZip = [this](AppState& s, const QString& path) {
        importedPaths.push_back(path);
        return importer(s, path);
    };
    scope = std::make_unique<AppScope>(*state, std::move(services));
}

Harness::~Harness() {
    scope.reset();
    await(store->whenIdle());
}

Project& Harness::add(Project project) {
    auto owned = std::make_unique<Project>(std::move(project));
    Project& added = *owned;
    await(state->addProject(std::move(owned)));
    return added;
}

}  // namespace kestrova::testing
