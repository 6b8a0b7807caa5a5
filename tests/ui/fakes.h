#pragma once

#include <QFuture>
#include <QList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app_state/app_state.h"
#include "main/app_scope.h"
#include "platform/platform.h"
#include "store/store.h"
#include "support/faulty_file_layer.h"
#include "support/temp_dir.h"
#include "widgets/dialogs.h"

namespace kestrova::testing {

// File dialogs that answer at once with what the test set, and remember what was asked.
class FakeFileDialogs : public FileDialogs {
  public:
    std::optional<QString> openAnswer;
    std::optional<QString> saveAnswer;
    std::vector<FileType> openTypes;
    std::vector<QString> suggestedNames;

    QFuture<std::optional<QString>> openFile(const FileType& type) override;
    QFuture<std::optional<QString>> saveFile(const QString& suggestedName,
                                             const FileType& type) override;
};

class FakeImagePicker : public ImagePicker {
  public:
    bool camera = false;
    std::optional<QByteArray> answer;
    std::vector<ImageSource> asked;

    bool canUseCamera() const override { return camera; }
    QFuture<std::optional<QByteArray>> pickImage(ImageSource source) override;
};

class FakeUrlLauncher : public UrlLauncher {
  public:
    QList<QUrl> opened;
    void openExternal(const QUrl& url) override { opened.append(url); }
};

class FakeClipboard : public Clipboard {
  public:
    QString text;
    void setText(const QString& t) override { text = t; }
};

class FakeDialogs : public Dialogs {
  public:
    std::optional<ImageSource> sourceAnswer;
    std::vector<std::vector<PhotoChoice>> offered;

    QFuture<std::optional<ImageSource>> choosePhotoSource(
        const QString& title, const std::vector<PhotoChoice>& choices) override;

  protected:
    QFuture<std::optional<QString>> showAskText(const QString&, const QString&,
                                                const QString&) override;
    QFuture<bool> showConfirm(const QString&, const QString&, const QString&) override;
};

// A data folder, its state and a scope over fake platform services, for controller tests.
struct Harness {
    TempDir dir;
    // The store's file layer: the system's, with faults and held writes on demand.
    std::shared_ptr<FaultyFileLayer> io = std::make_shared<FaultyFileLayer>();
    std::shared_ptr<FileStore> store;
    std::unique_ptr<AppState> state;
    FakeFileDialogs* files = nullptr;
    FakeImagePicker* images = nullptr;
    FakeUrlLauncher* urls = nullptr;
    FakeDialogs* dialogs = nullptr;
    // What the zip importer is asked to open, and what it does.
    std::vector<QString> importedPaths;
    std::function<QFuture<Project*>(AppState&, const QString&)> importer;
    std::unique_ptr<AppScope> scope;

    Harness();
    ~Harness();
    // Adds a project and waits until it is saved.
    Project& add(Project project);
};

}  // namespace kestrova::testing
