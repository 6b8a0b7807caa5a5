#include "screens/home/website.h"

#include "platform/platform.h"

namespace kestrova {

QString websiteHost() {
    return QStringLiteral(KESTROVA_WEBSITE_HOST);
}

QUrl websiteAddress(const QString& path) {
    return QUrl("https://" + websiteHost() + path);
}

void openWebsite(UrlLauncher& urls, const QString& path) {
    urls.openExternal(websiteAddress(path));
}

}  // namespace kestrova
