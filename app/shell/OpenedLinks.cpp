/*
 * Keeps each argument that parses strictly as a URL with the scheme norvalle in any letter case;
 * others are dropped silently.
 */
#include "app/shell/OpenedLinks.hpp"

namespace norvalle {

QList<QUrl> norvalleLinks(const QStringList& arguments) {
    QList<QUrl> links;
    for (const auto& argument : arguments) {
        QUrl url(argument, QUrl::StrictMode);
        if (url.isValid() && url.scheme().compare("norvalle", Qt::CaseInsensitive) == 0)
            links.append(url);
    }
    return links;
}

} // namespace norvalle
