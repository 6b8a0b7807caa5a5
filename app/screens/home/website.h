#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QUrl>

#include "main/screen_controller.h"

namespace kestrova {

class UrlLauncher;

// The host name of the maker's website, a setting of the build.
QString websiteHost();
// The website's address at a path: "https://" + host + path.
QUrl websiteAddress(const QString& path = QStringLiteral("/"));
// Opens the website at the path in the system's browser; the outcome is not checked.
void openWebsite(UrlLauncher& urls, const QString& path = QStringLiteral("/"));

// The maker's website for the pages that link to it.
class Website : public kestrova::ScreenController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString host READ host CONSTANT)

  public:
    explicit Website(QObject* parent = nullptr) : ScreenController(parent) {}

    QString host() const { return websiteHost(); }
    Q_INVOKABLE void open(const QString& path = QStringLiteral("/"));
};

}  // namespace kestrova
