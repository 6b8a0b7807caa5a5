#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QUrl>

namespace kestrova {

class UrlLauncher;

// The host name of the maker's website, a setting of the build.
QString websiteHost();
// The website's address at a path: "https://" + host + path.
QUrl websiteAddress(const QString& path = QStringLiteral("/"));
// Opens the website at the path in the system's browser; the outcome is not checked.
void openWebsite(UrlLauncher& urls, const QString& path = QStringLiteral("/"));

// The maker's website for the pages that link to it.
class Website : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a controller")
    Q_PROPERTY(QString host READ host CONSTANT)

  public:
    explicit Website(UrlLauncher& urls, QObject* parent = nullptr) : QObject(parent), urls_(urls) {}

    QString host() const { return websiteHost(); }
    Q_INVOKABLE void open(const QString& path = QStringLiteral("/")) { openWebsite(urls_, path); }

  private:
    UrlLauncher& urls_;
};

}  // namespace kestrova
