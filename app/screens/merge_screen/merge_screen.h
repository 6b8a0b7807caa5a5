#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include "main/screen_controller.h"

namespace kestrova {

struct Project;

// Compares a conflict copy with the job it copies and merges it back by the user's choices.
class MergeScreen : public kestrova::ScreenController {
    Q_OBJECT
    QML_NAMED_ELEMENT(MergeController)
    QML_UNCREATABLE("made by screens::mergeCopy")
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)

  public:
    MergeScreen(AppScope& scope, Project& copy, QObject* parent = nullptr);

    QString page() const override { return QStringLiteral("screens/merge_screen/MergeScreen.qml"); }
    QString title() const { return title_; }

  signals:
    void titleChanged();

  private:
    QString copyId_;
    QString title_;
};

}  // namespace kestrova
