/*
 * Builds a page address by checking the host alone first and adding the path afterwards.
 */
#include "app/presentation/SitePage.hpp"

namespace norvalle {

QUrl sitePageUrl(const std::string& host, const std::string& path) {
    if (path.empty() || path.front() != '/')
        return {};
    QUrl url(QStringLiteral("https://") + QString::fromStdString(host), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() ||
        !url.path().isEmpty())
        return {};
    // In decoded mode a "?" or "#" in the path is percent-encoded, and "%20" becomes "%2520".
    url.setPath(QString::fromStdString(path), QUrl::DecodedMode);
    return url.isValid() ? url : QUrl();
}

} // namespace norvalle
