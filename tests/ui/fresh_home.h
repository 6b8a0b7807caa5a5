#pragma once

#include <QByteArray>
#include <QtGlobal>

#include "support/temp_dir.h"

namespace kestrova::testing {

// A fresh home for the start-up's fixed data folder: HOME and XDG_CONFIG_HOME point into a
// temporary folder for as long as this lives.
class FreshHome {
  public:
    FreshHome() {
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home.file(".config").toUtf8());
    }
    ~FreshHome() {
        qputenv("HOME", savedHome_);
        qputenv("XDG_CONFIG_HOME", savedConfig_);
    }
    FreshHome(const FreshHome&) = delete;
    FreshHome& operator=(const FreshHome&) = delete;

    TempDir home;

  private:
    const QByteArray savedHome_ = qgetenv("HOME");
    const QByteArray savedConfig_ = qgetenv("XDG_CONFIG_HOME");
};

}  // namespace kestrova::testing
