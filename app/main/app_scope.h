#pragma once

#include <QtQml/qqmlregistration.h>
#include <QFuture>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "main/messages.h"
#include "main/navigator.h"
#include "platform/dialogs.h"
#include "platform/platform.h"
#include "platform/printer.h"
#include "platform/window_dialogs.h"
#include "platform/window_file_dialogs.h"

namespace kestrova {

class AppState;
struct Project;

// Opens an exported project zip: adds the project to the state and gives it, or fails with
// ImportError (its message is for the user).
using ZipImporter = std::function<QFuture<Project*>(AppState& state, const QString& zipPath)>;

// The platform services and dialogs the screens use; tests put fakes in.
struct PlatformServices {
    std::unique_ptr<FileDialogs> files;
    std::unique_ptr<ImagePicker> images;
    std::unique_ptr<UrlLauncher> urls;
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<Dialogs> dialogs;
    ZipImporter importZip;
    std::unique_ptr<Printer> printer;
};

// What every screen reaches the program through: the one application state, navigation, the
// message line and the platform services. Made once at start-up and handed to the root;
// controllers are given it when they are made.
class AppScope : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made at start-up")
    Q_PROPERTY(kestrova::Navigator* navigator READ navigator CONSTANT)
    Q_PROPERTY(kestrova::Messages* messages READ messages CONSTANT)
    Q_PROPERTY(QString dataFolder READ dataFolder CONSTANT)
    // The application state, for the pieces that show photos from it.
    Q_PROPERTY(QObject* photos READ stateObject CONSTANT)
    // The window's dialog and file dialog requests, for their hosts; null with fakes.
    Q_PROPERTY(kestrova::WindowDialogs* windowDialogs READ windowDialogs CONSTANT)
    Q_PROPERTY(kestrova::WindowFileDialogs* windowFileDialogs READ windowFileDialogs CONSTANT)

  public:
    // Makes the screen at the bottom of the navigator's stack, which is never left.
    using RootScreen = std::function<std::unique_ptr<ScreenController>(AppScope& scope)>;

    AppScope(AppState& state, PlatformServices services, const RootScreen& makeRoot,
             QObject* parent = nullptr);
    ~AppScope() override;

    AppState& state() const { return state_; }
    QObject* stateObject() const;
    Navigator* navigator() { return &navigator_; }
    Messages* messages() { return &messages_; }
    QString dataFolder() const;

    FileDialogs& files() const { return *services_.files; }
    ImagePicker& images() const { return *services_.images; }
    UrlLauncher& urls() const { return *services_.urls; }
    Clipboard& clipboard() const { return *services_.clipboard; }
    Dialogs& dialogs() const { return *services_.dialogs; }
    Printer& printer() const { return *services_.printer; }
    const ZipImporter& importZip() const { return services_.importZip; }

    WindowDialogs* windowDialogs() const;
    WindowFileDialogs* windowFileDialogs() const;

  private:
    AppState& state_;
    PlatformServices services_;
    Navigator navigator_;
    Messages messages_;
};

}  // namespace kestrova
